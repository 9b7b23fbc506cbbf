#!/usr/bin/env bash
# The benchmarks, then the whole headless DRAW of the 200,000-line pocket through rodida-sim
# (log and PNG included) beside the peer interpreter rs274 where it is installed; peak memory
# from /usr/bin/time -v.
set -eu
build=$1
"$build/bench/rodida_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/write-programs" "$work"
lines=$(wc -l < "$work/pocket.cnc")

seconds_of() {  # the elapsed seconds of /usr/bin/time -v output
  awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0;
    for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s }' "$1"
}
peak_of() { awk -F': ' '/Maximum resident set size/ { printf "%.1f MB", $2 / 1024 }' "$1"; }

timing="$work/rodida.time"
/usr/bin/time -v "$build/src/rodida-sim" "$work/pocket.cnc" --log "$work/pocket.LOG" \
  --png "$work/pocket.png" > /dev/null 2> "$timing"
rodida_s=$(seconds_of "$timing")
echo
echo "rodida-sim, pocket of $lines lines: ${rodida_s} s," \
  "$(awk -v l="$lines" -v s="$rodida_s" 'BEGIN { printf "%.0f", l / s }') lines/s," \
  "peak memory $(peak_of "$timing")"

if command -v rs274 > /dev/null; then
  echo "T1 P1 Z0 D0.3937" > "$work/tool.tbl"
  timing="$work/rs274.time"
  (cd "$work" && HOME=$(mktemp -d) /usr/bin/time -v rs274 -g -t tool.tbl pocket.ngc out.txt \
    < /dev/null > /dev/null 2> "$timing")
  peer_s=$(seconds_of "$timing")
  echo "rs274 (interprets only), same pocket: ${peer_s} s," \
    "$(awk -v l="$lines" -v s="$peer_s" 'BEGIN { printf "%.0f", l / s }') lines/s," \
    "peak memory $(peak_of "$timing")"
else
  echo "rs274 is not installed (Debian's linuxcnc-uspace has it): no peer figures."
fi
