#!/usr/bin/env bash
# Fuzzes each target for a bounded time, seeded with the examples and the shared corpus: the
# whole headless DRAW (rodida_fuzz), then the parts it does not reach (rodida_parts_fuzz: the
# loader, the check, the import's own translator, the raster canvas and the PNG writer). New
# inputs go to a corpus folder per target under build-fuzz/corpus (unless a third argument names
# another folder, which then starts empty: a session of the seeds alone); crashes to
# build-fuzz/findings. Each target ends with a line of its runs per second.
set -euo pipefail
build=$1
seconds=${2:-120}
corpus="$build/corpus"
if [ $# -ge 3 ]; then
  corpus=$3
  rm -rf "$corpus"
fi
seeds="$build/seeds"
mkdir -p "$corpus" "$build/findings" "$seeds"
# The seeds: compensation byte (even: the parts target's text parts), radius text, newline, the
# program.
i=0
for program in examples/*.cnc $(find ../shared/corpus -type f 2>/dev/null); do
  seed="$seeds/seed-$i"
  { printf '\x00%s\n' 50; cat "$program"; } > "$seed"
  truncate -s '<3072' "$seed"
  i=$((i + 1))
done
# Pictures for the parts target (odd first byte): a size, then lines with wide and thin pens.
printf '\x01\x50\x30\x02\x07\x00\x10\x10\x01\x40\x20\x03\x01\x01\x05\x30' > "$seeds/picture-0"
printf '\x01\x7f\x7f\x02\x01\x00\x00\x00\x01\x7e\x7e\x04\x02\x02\x20\x20\x05\x40\x40' \
  > "$seeds/picture-1"
# A unit's time limit allows for the instrumented build, some ten times slower than a release
# build: a program of arcs whose start is never met can take seconds there and still end.
status=0
for target in rodida_fuzz rodida_parts_fuzz; do
  mkdir -p "$corpus/$target"
  "$build/fuzz/$target" "$corpus/$target" "$seeds" -max_total_time="$seconds" -max_len=3072 \
    -timeout=120 -rss_limit_mb=4096 -artifact_prefix="$build/findings/" -print_final_stats=1 \
    2>&1 | tee "$build/$target.log" || status=$?
  awk -v t="$target" '/stat::average_exec_per_sec/ {
    print "fuzz target " t ": " $2 " runs/s over the session (goal: at least 100): " \
      ($2 >= 100 ? "met" : "NOT met") }' "$build/$target.log"
done
exit "$status"
