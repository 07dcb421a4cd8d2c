#!/usr/bin/env bash
# The digit model in the tree is what scripts/train-digits.sh makes: trains it afresh into a
# scratch folder and compares the bytes of the model and of the held-out digits with the tree's.
# Skipped with a message when OpenCV's digits (opencv-doc) are not installed.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"

digits=/usr/share/doc/opencv-doc/examples/data/digits.png
if [ ! -f "$digits" ]; then
  echo "digit-model: skipped, $digits is missing (apt-get install opencv-doc)"
  exit 0
fi
[ -d build ] || cmake --preset release >/dev/null
cmake --build build --target train_digits >/dev/null
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
build/bin/train_digits "$digits" "$scratch/digits.yml.gz" "$scratch/held-out-digits.png" >/dev/null
status=0
for pair in "resources/scan/digits.yml.gz:digits.yml.gz" \
  "scan/testdata/held-out-digits.png:held-out-digits.png"; do
  if ! cmp -s "${pair%%:*}" "$scratch/${pair##*:}"; then
    echo "digit-model: FAIL: ${pair%%:*} differs from a fresh training (run scripts/train-digits.sh)" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "digit-model: the tree's model is reproduced byte for byte"
exit "$status"
