#!/usr/bin/env bash
# Installs every Debian package that building, testing and running math-practice need.
# Idempotent: when everything is present it only asks dpkg and returns.
set -euo pipefail

packages=(
  # tool chain
  build-essential cmake pkg-config clang clang-format libclang-rt-14-dev git
  # libraries
  libboost-dev libicu-dev libtomlplusplus-dev libsqlite3-dev
  # the QR code of a coded sheet (libqrencode) and its settings compressed in it (zlib)
  libqrencode-dev zlib1g-dev
  # scan marking: OpenCV's modules one by one (the whole libopencv-dev brings VTK and MPI)
  libopencv-core-dev libopencv-imgproc-dev libopencv-imgcodecs-dev libopencv-objdetect-dev
  libopencv-ml-dev libpoppler-cpp-dev libzbar-dev
  libcairo2-dev libpango1.0-dev libfontconfig-dev libfreetype-dev libharfbuzz-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # Qt's own texts (standard buttons, file and print dialogs) in Chinese
  qt6-translations-l10n
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev poppler-utils qpdf
  # reading the QR codes of the rendered pages back
  libzbar-dev
  # the handwritten digits the digit model is trained from (scripts/train-digits.sh) and checked
  # against (scripts/test.d/60-digit-model.sh)
  opencv-doc
  xvfb xauth imagemagick desktop-file-utils appstream dpkg-dev file
  # exFAT on a loop device, a file system without hard links (scripts/test.d/30-exfat.sh)
  exfatprogs exfat-fuse
  # driving the window under Xvfb (keys and clicks in manual checks of the real dialogs)
  xdotool
  # the pictures of the documents (scripts/make-doc-images.sh) and the manual page
  optipng pngquant help2man
  # fonts: a Chinese face for documents and window, colour emoji for the labels
  fonts-wqy-microhei fonts-wqy-zenhei fonts-noto-color-emoji fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
else
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
