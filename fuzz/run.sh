#!/usr/bin/env bash
# Fuzzes the whole headless DRAW for a bounded time, seeded with the examples and the shared
# corpus. New inputs go to the corpus folder (build-fuzz/corpus unless a third argument names
# another, which then starts empty: a session of the seeds alone); crashes to
# build-fuzz/findings.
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
# The seeds: compensation byte, radius text, newline, the program.
i=0
for program in examples/*.cnc $(find ../shared/corpus -type f 2>/dev/null); do
  seed="$seeds/seed-$i"
  { printf '\x00%s\n' 50; cat "$program"; } > "$seed"
  truncate -s '<8192' "$seed"
  i=$((i + 1))
done
# A unit's time limit allows for the instrumented build, some ten times slower than a release
# build: a program of arcs whose start is never met can take seconds there and still end.
status=0
"$build/fuzz/rodida_fuzz" "$corpus" "$seeds" -max_total_time="$seconds" -max_len=8192 \
  -timeout=120 -rss_limit_mb=4096 -artifact_prefix="$build/findings/" -print_final_stats=1 \
  2>&1 | tee "$build/fuzz.log" || status=$?
awk '/stat::average_exec_per_sec/ {
  print "fuzz target: " $2 " runs/s (goal: at least 100): " ($2 >= 100 ? "met" : "NOT met") }' \
  "$build/fuzz.log"
exit "$status"
