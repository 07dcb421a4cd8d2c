#!/usr/bin/env bash
# Twenty runs at once with --out into one folder on exFAT, a file system without hard links (as
# on most memory sticks): every run must keep both its files, 40 in all, each run's pair under
# one suffix. Needs root, a loop device and exFAT (the kernel's driver or exfat-fuse, with
# mkfs.exfat of exfatprogs); where it cannot mount, it says so and passes.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
program="${MP_CLI:-$root/build/bin/math-practice-cli}"
runs=20

skip() { echo "exfat: skipped: $*"; exit 0; }

[ "$(id -u)" -eq 0 ] || skip "not root"
[ -x "$program" ] || { echo "exfat: $program is missing (build first)" >&2; exit 1; }
command -v mkfs.exfat >/dev/null || skip "no mkfs.exfat (exfatprogs)"
command -v losetup >/dev/null || skip "no losetup"

work="$(mktemp -d)"
mount_point="$work/mnt"
device=""
cleanup() {
  if mountpoint -q "$mount_point" 2>/dev/null; then
    umount "$mount_point" 2>/dev/null || fusermount -u "$mount_point" 2>/dev/null || true
  fi
  [ -z "$device" ] || losetup -d "$device" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir "$mount_point"
truncate -s 64M "$work/exfat.img"
mkfs.exfat "$work/exfat.img" >/dev/null
device="$(losetup -f --show "$work/exfat.img" 2>/dev/null)" || { device=""; skip "no loop device"; }
if ! mount -t exfat "$device" "$mount_point" 2>/dev/null; then
  command -v mount.exfat-fuse >/dev/null || skip "no exFAT driver in the kernel and no exfat-fuse"
  mount.exfat-fuse "$device" "$mount_point" >/dev/null 2>&1 || skip "exfat-fuse cannot mount"
fi

# The file system really has no hard links, else this proves nothing.
touch "$mount_point/probe"
if ln "$mount_point/probe" "$mount_point/probe-link" 2>/dev/null; then
  skip "this exFAT driver makes hard links"
fi
rm -f "$mount_point/probe"

pids=()
for i in $(seq 1 "$runs"); do
  "$program" --count 5 --seed "$i" --out "$mount_point/x" >/dev/null 2>"$work/err-$i" &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "exfat: run $((i + 1)) failed:" >&2
    cat "$work/err-$((i + 1))" >&2
    failed=1
  fi
done

# The name after a run's "…已保存到：" line, without the document's word: "_{stamp}{suffix}.pdf".
saved() { grep -A1 -F "$1" "$2" | tail -n 1 | sed 's|.*/数学[^_]*||'; }
for i in $(seq 1 "$runs"); do
  sheet="$(saved "练习题PDF已保存到：" "$work/err-$i")"
  card="$(saved "答案卡PDF已保存到：" "$work/err-$i")"
  if [ -z "$sheet" ] || [ "$sheet" != "$card" ]; then
    echo "exfat: run $i's worksheet and answer card do not pair up: '$sheet' and '$card'" >&2
    failed=1
  fi
done

count="$(find "$mount_point/x" -type f -name '*.pdf' | wc -l)"
left="$(find "$mount_point/x" -type f ! -name '*.pdf' | wc -l)"
if [ "$count" -ne $((2 * runs)) ] || [ "$left" -ne 0 ]; then
  echo "exfat: $count documents (want $((2 * runs))) and $left other files in the folder" >&2
  ls -la "$mount_point/x" >&2
  failed=1
fi
[ "$failed" -eq 0 ] || exit 1
echo "exfat: $runs runs at once kept all $count files, each pair under one suffix"

# The same disk is case-blind: the tests of one file named in two cases run on it.
bin="$(dirname "$program")"
mkdir "$mount_point/case"
for tests in commands_tests cli_tests; do
  [ -x "$bin/$tests" ] || continue
  MP_CASE_BLIND_FOLDER="$mount_point/case" "$bin/$tests" \
    --gtest_filter='ProbeNameCase.FindsARealCaseBlindFolder:CliSafety.NamesDifferingInCaseOnACaseBlindDiskAreOneFile' \
    >"$work/case-$tests" 2>&1 || { cat "$work/case-$tests" >&2; exit 1; }
  grep -q 'SKIPPED' "$work/case-$tests" && { cat "$work/case-$tests" >&2; exit 1; }
done
echo "exfat: names in two cases are one file on the case-blind disk"
