#!/usr/bin/env bash
# rodida-sim --import of a program whose flattening gives more of rs274's output than the
# import once held in memory (256 MiB): a loop of 180,000 passes of 20 moves, some 290 MB of
# canonical calls, translated as they come into a file of 3,600,000 moves. Exit 77 (skipped)
# without rs274.
set -u
sim=$(realpath "$1")
if ! command -v rs274 >/dev/null; then
  echo "skipped: rs274 (Debian package linuxcnc-uspace) is not installed"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  echo "G21 G90"
  echo "#1 = 0"
  echo "o100 while [#1 LT 180000]"
  for k in $(seq 10); do echo "  G1 X$k Y0 Z-1 F1000"; echo "  G1 X$k Y1"; done
  echo "  #1 = [#1 + 1]"
  echo "o100 endwhile"
  echo "M2"
} > "$work/loop.ngc"
"$sim" --import "$work/loop.ngc" --out "$work/loop.cnc" --quiet 2> "$work/err"
code=$?
[ $code -eq 0 ] || { echo "FAILED: exit $code: $(cat "$work/err")"; exit 1; }
moves=$(grep -c '^G1 ' "$work/loop.cnc")
[ "$moves" -eq $((180000 * 20)) ] || { echo "FAILED: $moves moves, not $((180000 * 20))"; exit 1; }
[ "$(tail -c 3 "$work/loop.cnc" | head -c 1)" = "E" ] || { echo "FAILED: no end line"; exit 1; }
echo "passed: $moves moves"
