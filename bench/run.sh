#!/usr/bin/env bash
# The benchmarks, then the figures that have goals, each printed beside its goal: the whole
# headless DRAW (log and PNG included) of the 200,000-line pocket through rodida-sim beside the
# peer interpreter rs274 where it is installed (runs taken in turns, the best of five each),
# peak memory from /usr/bin/time -v, the million-line pocket's memory, the four big circles'
# steps per second and the contour's share of them, and how the window answers STOP. Built
# without Qt, only the core's figures are made.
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
"$build/bench/rodida_bench" "${aggregates[@]}" --benchmark_filter=-'Pocket200k/real_time'

# The window's DRAW of the pocket with every panel shown, from DRAW until the status bar shows
# "Finished", against the headless one: the median of 7 runs each, the four taken in turns
# (goal: at most 1.2 times the headless time).
window_runs=$("$build/bench/rodida_bench" --benchmark_repetitions=7 \
  --benchmark_enable_random_interleaving=true \
  --benchmark_filter='^BM_(Headless|HeadlessFollowing|Form|Window)DrawPocket200k/')
median_ms() { echo "$window_runs" | awk -v name="$1/real_time_median" '$1 == name { print $2 }'; }
headless_ms=$(median_ms BM_HeadlessDrawPocket200k)
following_ms=$(median_ms BM_HeadlessFollowingDrawPocket200k)
form_ms=$(median_ms BM_FormDrawPocket200k)
window_ms=$(median_ms BM_WindowDrawPocket200k)
echo
echo "DRAW of the 200,000-line pocket until the end is on the screen (medians of 7 runs in turns):" \
  "headless ${headless_ms} ms, the form alone ${form_ms} ms, the main window with every panel" \
  "${window_ms} ms: $(awk -v w="$window_ms" -v h="$headless_ms" 'BEGIN { printf "%.2f", w / h }')" \
  "times the headless time (goal: at most 1.2)"
echo "  against the headless DRAW with a host that follows the readout as the window does" \
  "(${following_ms} ms): $(awk -v w="$window_ms" -v h="$following_ms" \
    'BEGIN { printf "%.2f", w / h }') times"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/write-programs" "$work"
lines=$(wc -l < "$work/pocket.cnc")

# Wall time in seconds of one run of the command.
seconds_of() {
  local start end
  start=$(date +%s%N)
  "$@" < /dev/null > /dev/null 2>&1
  end=$(date +%s%N)
  awk -v ns="$((end - start))" 'BEGIN { printf "%.3f", ns / 1e9 }'
}
smaller() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a < b) ? a : b }'; }
peak_mb() {  # the peak memory in MB of one run of the command
  /usr/bin/time -v "$@" < /dev/null 2>&1 > /dev/null |
    awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }'
}
rate() { awk -v l="$lines" -v s="$1" 'BEGIN { printf "%.0f", l / s }'; }
verdict() { awk -v v="$1" -v g="$2" -v dir="$3" \
  'BEGIN { ok = dir == "max" ? v <= g : v >= g; print ok ? "met" : "NOT met" }'; }

rodida=("$build/src/rodida-sim" "$work/pocket.cnc" --log "$work/pocket.LOG" --png "$work/pocket.png")
have_peer=false
if command -v rs274 > /dev/null; then
  have_peer=true
  echo "T1 P1 Z0 D0.3937" > "$work/tool.tbl"
  mkdir -p "$work/home"
  peer=(env HOME="$work/home" rs274 -g -t "$work/tool.tbl" "$work/pocket.ngc" "$work/out.txt")
fi
rodida_s="" peer_s=""
for _ in $(seq "$runs"); do
  rodida_s=$(smaller "$(seconds_of "${rodida[@]}")" "$rodida_s")
  if $have_peer; then peer_s=$(smaller "$(seconds_of "${peer[@]}")" "$peer_s"); fi
done
rodida_mb=$(peak_mb "${rodida[@]}")
echo
echo "== Figures and goals"
echo "pocket of $lines lines, whole headless DRAW with log and PNG (best of $runs):" \
  "${rodida_s} s, $(rate "$rodida_s") lines/s"
if $have_peer; then
  ratio=$(awk -v a="$peer_s" -v b="$rodida_s" 'BEGIN { printf "%.2f", a / b }')
  echo "  rs274 (interprets only), same moves, in turns with it: ${peer_s} s," \
    "$(rate "$peer_s") lines/s, peak memory $(peak_mb "${peer[@]}") MB"
  echo "  speed: ${ratio} times the peer's (goal: at least 6): $(verdict "$ratio" 6 min)"
else
  echo "  rs274 is not installed (Debian's linuxcnc-uspace has it): no peer figures."
fi
echo "  peak memory: ${rodida_mb} MB (goal: at most 25 MB): $(verdict "$rodida_mb" 25 max)"
million=("$build/src/rodida-sim" "$work/pocket1m.cnc" --log "$work/pocket1m.LOG" --png "$work/pocket1m.png")
million_mb=$(peak_mb "${million[@]}")
echo "pocket of $(wc -l < "$work/pocket1m.cnc") lines: peak memory ${million_mb} MB" \
  "(goal: at most 60 MB): $(verdict "$million_mb" 60 max)"
# The check walks the program as a DRAW does: its time against the whole DRAW's, as the median
# of runs taken in turns with it, and its memory against the DRAW's.
check=("$build/src/rodida-sim" --check "$work/pocket1m.cnc")
ratios=""
for _ in $(seq 7); do
  ratios="$ratios $(awk -v c="$(seconds_of "${check[@]}")" -v d="$(seconds_of "${million[@]}")" \
    'BEGIN { printf "%.3f", c / d }')"
done
check_ratio=$(tr ' ' '\n' <<< "$ratios" | grep . | sort -n | sed -n 4p)
check_mb=$(peak_mb "${check[@]}")
echo "  --check of it: ${check_ratio} times its whole DRAW (median of 7 in turns; goal: at most" \
  "0.5): $(verdict "$check_ratio" 0.5 max); peak memory ${check_mb} MB (goal: at most the" \
  "DRAW's): $(verdict "$check_mb" "$million_mb" max)"

circles=("$build/src/rodida-sim" "$work/circles.cnc" --log "$work/circles.LOG" --png "$work/circles.png")
circle_steps=$("${circles[@]}" | sed -n 's/.*steps: \([0-9]*\).*/\1/p')
circles_s=""
for _ in $(seq "$runs"); do circles_s=$(smaller "$(seconds_of "${circles[@]}")" "$circles_s"); done
circle_rate=$(awk -v n="$circle_steps" -v s="$circles_s" 'BEGIN { printf "%.1f", n / s / 1e6 }')
echo "four circles of 2 and 4 m, $circle_steps steps, rodida-sim (best of $runs): ${circles_s} s," \
  "${circle_rate} M steps/s (goal: at least 60 M): $(verdict "$circle_rate" 60 min)"
# In process (no start-up, no PNG): the whole DRAW and its contour part.
inproc=$("$build/bench/rodida_bench" --benchmark_filter='BM_(Draw|ContourOf)BigCircles$' \
  --benchmark_repetitions=3 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '/_median/ { gsub(/"/, "", $1); t[$1] = $3 } END {
    d = t["BM_DrawBigCircles_median"]; c = t["BM_ContourOfBigCircles_median"];
    printf "%.1f %.0f", d, 100 * c / d }')
read -r draw_ms contour_pct <<< "$inproc"
echo "  in process: ${draw_ms} ms, $(awk -v n="$circle_steps" -v ms="$draw_ms" \
  'BEGIN { printf "%.1f", n / ms / 1e3 }') M steps/s; the contour (view fitting, preview," \
  "overlay) ${contour_pct} % of it (goal: a small share)"
"$build/bench/rodida_bench" --benchmark_filter='BM_StopDuring' 2>/dev/null |
  awk '/^BM_StopDuring/ { for (i = 1; i <= NF; i++) { if ($i ~ /^stop_ms=/) s = substr($i, 9);
    if ($i ~ /^unpumped_ms=/) u = substr($i, 13) }
    printf "window, STOP during a RUN (%s): %.1f ms to the end of the run, at most %.1f ms" \
      " between pumps (goal: acts within 20 ms): %s\n", $1, s, u, (u + 1 <= 20 ? "met" : "NOT met") }'
# The relief's cost: the whole DRAW of the pocket keeping it against the DRAW without it
# (medians of 5).
"$build/bench/rodida_bench" --benchmark_filter='^BM_DrawPocket200k(WithRelief)?$' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv \
  2>/dev/null | awk -F, '/_median/ { gsub(/"/, "", $1); t[$1] = $3 } END {
    d = t["BM_DrawPocket200k_median"]; r = t["BM_DrawPocket200kWithRelief_median"];
    p = 100 * (r - d) / d
    printf "relief: the DRAW of the 200,000-line pocket keeping it %.1f ms against %.1f ms," \
      " %.1f %% added (goal: at most 30 %%): %s\n", r, d, p, (p <= 30 ? "met" : "NOT met") }'
