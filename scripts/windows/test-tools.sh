#!/usr/bin/env bash
# Installs the build machine's tools that scripts/windows/test.sh and suites.sh use, those of
# Debian's packages that are missing: Wine, the PDF readers that check the documents, the X
# server and screenshots of the window tests, and the Chinese font placed in the Wine prefix.
set -euo pipefail

tools=(wine64 qpdf poppler-utils xvfb imagemagick fonts-wqy-microhei cmake python3)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q >/dev/null
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
