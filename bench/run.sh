#!/usr/bin/env bash
# The benchmarks, then the whole headless DRAW of the 200,000-line pocket through rodida-sim
# (log and PNG included) beside the peer interpreter rs274 where it is installed: the best of
# five runs each, and peak memory from /usr/bin/time -v. Built without Qt, only the core's
# figures are made.
set -eu
build=$1
runs=5
aggregates=(--benchmark_repetitions=3 --benchmark_report_aggregates_only=true)
"$build/bench/rodida_bench_core" "${aggregates[@]}"
if [ ! -x "$build/bench/rodida_bench" ] || [ ! -x "$build/src/rodida-sim" ]; then
  echo
  echo "Built without Qt (qt6-base-dev): no raster, window or rodida-sim figures."
  exit 0
fi
"$build/bench/rodida_bench" "${aggregates[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/write-programs" "$work"
lines=$(wc -l < "$work/pocket.cnc")

# The best wall time in seconds of $runs runs of the command.
best_of() {
  local best=""
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$@" < /dev/null > /dev/null 2>&1
    end=$(date +%s%N)
    local ms=$(((end - start) / 1000000))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  awk -v ms="$best" 'BEGIN { printf "%.3f", ms / 1000 }'
}
peak_of() {  # the peak memory of one run of the command
  /usr/bin/time -v "$@" < /dev/null 2>&1 > /dev/null |
    awk -F': ' '/Maximum resident set size/ { printf "%.1f MB", $2 / 1024 }'
}
rate() { awk -v l="$lines" -v s="$1" 'BEGIN { printf "%.0f", l / s }'; }

rodida=("$build/src/rodida-sim" "$work/pocket.cnc" --log "$work/pocket.LOG" --png "$work/pocket.png")
rodida_s=$(best_of "${rodida[@]}")
echo
echo "rodida-sim, pocket of $lines lines (best of $runs): ${rodida_s} s, $(rate "$rodida_s")" \
  "lines/s, peak memory $(peak_of "${rodida[@]}")"

if command -v rs274 > /dev/null; then
  echo "T1 P1 Z0 D0.3937" > "$work/tool.tbl"
  mkdir -p "$work/home"
  peer=(env HOME="$work/home" rs274 -g -t "$work/tool.tbl" "$work/pocket.ngc" "$work/out.txt")
  peer_s=$(best_of "${peer[@]}")
  echo "rs274 (interprets only), same pocket (best of $runs): ${peer_s} s, $(rate "$peer_s")" \
    "lines/s, peak memory $(peak_of "${peer[@]}")"
  echo "rodida-sim's lines per second: $(awk -v a="$peer_s" -v b="$rodida_s" \
    'BEGIN { printf "%.2f", a / b }') times the peer's (target: at least 2)"
else
  echo "rs274 is not installed (Debian's linuxcnc-uspace has it): no peer figures."
fi
