#!/usr/bin/env bash
# Trains the answer reader's digit classifier and its second opinion and writes
# resources/scan/digits.yml.gz and the held-out digits scan/testdata/held-out-digits.png. Reads
# the handwritten digits of OpenCV's documentation: install Debian's opencv-doc first (apt-get
# install opencv-doc), or pass another copy of digits.png as the first argument. Builds
# train_digits in build/ (the release preset).
# Training is seeded and runs on one thread: a second run writes the same files. The reader's
# verdict thresholds are weighed with build/bin/train_digits --calibrate DIGITS.PNG MODEL, which
# trains on part of the trained digits and writes boxes with the rest.
set -euo pipefail
cd "$(dirname "$0")/.."

digits="${1:-/usr/share/doc/opencv-doc/examples/data/digits.png}"
if [ ! -f "$digits" ]; then
  echo "train-digits: $digits is missing (apt-get install opencv-doc)" >&2
  exit 1
fi
[ -d build ] || cmake --preset release >/dev/null
cmake --build build --target train_digits >/dev/null
mkdir -p resources/scan scan/testdata
build/bin/train_digits "$digits" resources/scan/digits.yml.gz scan/testdata/held-out-digits.png
ls -l resources/scan/digits.yml.gz scan/testdata/held-out-digits.png
