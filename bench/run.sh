#!/usr/bin/env bash
# The benchmarks, then the figures that have goals, each printed beside its goal. A figure
# compared with another (the peer interpreter rs274, the floor, the headless DRAW) is measured
# in the same run, in turns with it, and given as the median of the ratios of $runs rounds: a
# loaded machine slows both of a round alike, and the median passes over a round that one
# outlier spoilt. Peak memory comes from /usr/bin/time -v. Built without Qt, only the core's
# figures are made.
#
# The floor of a whole DRAW is bench/floor.cpp: start, read and split the program, write a log
# of the run's size over an old one; what a run takes beyond it is its computing.
set -eu
# A command that fails ends the bench: it says which.
trap 'echo "bench/run.sh: line $LINENO ended with status $?" >&2' ERR
build=$1
runs=7
aggregates=(--benchmark_repetitions=3 --benchmark_report_aggregates_only=true)
"$build/bench/rodida_bench_core" "${aggregates[@]}"
if [ ! -x "$build/bench/rodida_bench" ] || [ ! -x "$build/src/rodida-sim" ]; then
  echo
  echo "Built without Qt (qt6-base-dev): no raster, window or rodida-sim figures."
  exit 0
fi
"$build/bench/rodida_bench" "${aggregates[@]}" --benchmark_filter=-'Pocket200k/real_time'

work=$(mktemp -d)
# The run's own status, whatever the clean-up's is (under set -e a failing trap would be it).
trap 'status=$? pipe="${PIPESTATUS[*]}"; rm -rf "$work"
  [ "$status" -eq 0 ] || echo "bench/run.sh: ended with status $status (last pipeline: $pipe)" >&2
  exit $status' EXIT
"$build/bench/write-programs" "$work"
lines=$(wc -l < "$work/pocket.cnc")

# Wall time in seconds of one run of the command (its status is not the bench's concern: a
# check with findings ends with 3).
seconds_of() { "$build/bench/wall-time" "$@" || true; }
median() { tr ' ' '\n' <<< "$*" | grep . | sort -g | awk '{ v[NR] = $1 } END {
  printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
quotient() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
peak_mb() {  # the peak memory in MB of one run of the command
  /usr/bin/time -v "$@" < /dev/null 2>&1 > /dev/null |
    awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }'
}
rate() { awk -v l="$lines" -v s="$1" 'BEGIN { printf "%.0f", l / s }'; }
verdict() { awk -v v="$1" -v g="$2" -v dir="$3" \
  'BEGIN { ok = dir == "max" ? v <= g : v >= g; print ok ? "met" : "NOT met" }'; }

have_peer=false
if command -v rs274 > /dev/null; then
  have_peer=true
  echo "T1 P1 Z0 D0.3937" > "$work/tool.tbl"
  mkdir -p "$work/home"
  peer=(env HOME="$work/home" rs274 -g -t "$work/tool.tbl" "$work/pocket.ngc" "$work/out.txt")
fi

echo
echo "== Figures and goals (medians of $runs rounds taken in turns;" \
  "machine load $(cut -d' ' -f1-3 /proc/loadavg))"

# The 200,000-line pocket: the whole DRAW with log and PNG, rs274 on the same moves and the
# floor with a log of the DRAW's size, one of each a round.
rodida=("$build/src/rodida-sim" "$work/pocket.cnc" --log "$work/pocket.LOG" --png "$work/pocket.png")
"${rodida[@]}" > /dev/null 2>&1
floor=("$build/bench/rodida-floor" "$work/pocket.cnc" "$work/floor.LOG" "$(stat -c %s "$work/pocket.LOG")")
rodida_all="" peer_all="" floor_all="" peer_ratios="" floor_ratios=""
for _ in $(seq "$runs"); do
  r=$(seconds_of "${rodida[@]}")
  f=$(seconds_of "${floor[@]}")
  rodida_all="$rodida_all $r" floor_all="$floor_all $f"
  floor_ratios="$floor_ratios $(quotient "$r" "$f")"
  if $have_peer; then
    p=$(seconds_of "${peer[@]}")
    peer_all="$peer_all $p"
    peer_ratios="$peer_ratios $(quotient "$p" "$r")"
  fi
done
rodida_s=$(median "$rodida_all")
echo "pocket of $lines lines, whole headless DRAW with log and PNG: ${rodida_s} s," \
  "$(rate "$rodida_s") lines/s, peak memory $(peak_mb "${rodida[@]}") MB"
if $have_peer; then
  ratio=$(median "$peer_ratios")
  echo "  rs274 (interprets only), same moves: $(median "$peer_all") s, peak memory" \
    "$(peak_mb "${peer[@]}") MB"
  echo "  speed: ${ratio} times the peer's (goal: at least 12): $(verdict "$ratio" 12 min)"
else
  echo "  rs274 is not installed (Debian's linuxcnc-uspace has it): no peer figures."
fi
floor_ratio=$(median "$floor_ratios")
echo "  the floor (start, read and split the program, write a log of the same size):" \
  "$(median "$floor_all") s; the DRAW takes ${floor_ratio} times it (goal: at most 1.6):" \
  "$(verdict "$floor_ratio" 1.6 max)"

# A million lines: the whole DRAW, and the check (which walks the program as a DRAW does)
# against it.
million=("$build/src/rodida-sim" "$work/pocket1m.cnc" --log "$work/pocket1m.LOG" --png "$work/pocket1m.png")
check=("$build/src/rodida-sim" --check "$work/pocket1m.cnc")
million_all="" check_ratios=""
for _ in $(seq "$runs"); do
  d=$(seconds_of "${million[@]}")
  million_all="$million_all $d"
  check_ratios="$check_ratios $(quotient "$(seconds_of "${check[@]}")" "$d")"
done
million_s=$(median "$million_all")
million_mb=$(peak_mb "${million[@]}")
echo "pocket of $(wc -l < "$work/pocket1m.cnc") lines, whole DRAW: ${million_s} s (goal: at most" \
  "0.35 s): $(verdict "$million_s" 0.35 max); peak memory ${million_mb} MB (goal: at most 40 MB):" \
  "$(verdict "$million_mb" 40 max)"
check_ratio=$(median "$check_ratios")
check_mb=$(peak_mb "${check[@]}")
echo "  --check of it: ${check_ratio} times its whole DRAW (goal: at most 0.4):" \
  "$(verdict "$check_ratio" 0.4 max); peak memory ${check_mb} MB (goal: at most 30 MB):" \
  "$(verdict "$check_mb" 30 max)"

# The import of the pocket written for the common dialect (translation only) against rs274
# interpreting the same file.
if $have_peer; then
  import=("$build/src/rodida-sim" --import "$work/pocket.ngc" --out "$work/imported.cnc" --force)
  import_all="" import_ratios=""
  for _ in $(seq "$runs"); do
    i=$(seconds_of "${import[@]}")
    import_all="$import_all $i"
    import_ratios="$import_ratios $(quotient "$(seconds_of "${peer[@]}")" "$i")"
  done
  import_ratio=$(median "$import_ratios")
  echo "--import of the pocket's $(wc -l < "$work/pocket.ngc") lines: $(median "$import_all") s," \
    "peak memory $(peak_mb "${import[@]}") MB; ${import_ratio} times as fast as rs274 alone" \
    "(goal: at least 8): $(verdict "$import_ratio" 8 min)"
else
  echo "--import: rs274 is not installed, no figure against it."
fi

circles=("$build/src/rodida-sim" "$work/circles.cnc" --log "$work/circles.LOG" --png "$work/circles.png")
circle_steps=$("${circles[@]}" | sed -n 's/.*steps: \([0-9]*\).*/\1/p')
circles_all=""
for _ in $(seq "$runs"); do circles_all="$circles_all $(seconds_of "${circles[@]}")"; done
circles_s=$(median "$circles_all")
circle_rate=$(awk -v n="$circle_steps" -v s="$circles_s" 'BEGIN { printf "%.2f", n / s / 1e9 }')
echo "four circles of 2 and 4 m, $circle_steps steps, rodida-sim with log and PNG: ${circles_s} s," \
  "${circle_rate} G steps/s (goal: at least 1): $(verdict "$circle_rate" 1 min)"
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

# The window's DRAW of the pocket with every panel shown against the headless one, all four
# benchmarks of a round in one process, one after the other.
window_rounds=""
for _ in $(seq "$runs"); do
  window_rounds="$window_rounds
$("$build/bench/rodida_bench" \
    --benchmark_filter='^BM_(HeadlessDraw|HeadlessFollowingDraw|FormDraw|WindowDraw)Pocket200k/' \
    --benchmark_format=csv 2>/dev/null | awk -F, '/Pocket200k/ { gsub(/"/, "", $1); t[$1] = $3 }
    END { h = t["BM_HeadlessDrawPocket200k/real_time"]; f = t["BM_HeadlessFollowingDrawPocket200k/real_time"]
      w = t["BM_WindowDrawPocket200k/real_time"]; printf "%.2f %.2f %.2f %.2f %.3f %.3f", h, f,
      t["BM_FormDrawPocket200k/real_time"], w, w / h, w / f }')"
done
column_median() { median "$(awk -v c="$1" 'NF { print $c }' <<< "$window_rounds" | tr '\n' ' ')"; }
window_ratio=$(column_median 5)
echo "window DRAW of the 200,000-line pocket: headless $(column_median 1) ms, the form alone" \
  "$(column_median 3) ms, the main window with every panel $(column_median 4) ms: ${window_ratio}" \
  "times the headless time (goal: at most 1.2): $(verdict "$window_ratio" 1.2 max)"
echo "  against the headless DRAW with a host that follows the readout as the window does" \
  "($(column_median 2) ms): $(column_median 6) times"
"$build/bench/rodida_bench" --benchmark_filter='BM_StopDuring' 2>/dev/null |
  awk '/^BM_StopDuring/ { for (i = 1; i <= NF; i++) { if ($i ~ /^stop_ms=/) s = substr($i, 9);
    if ($i ~ /^unpumped_ms=/) u = substr($i, 13) }
    printf "window, STOP during a RUN (%s): %.1f ms to the end of the run, at most %.1f ms" \
      " between pumps (goal: acts within 20 ms): %s\n", $1, s, u, (u + 1 <= 20 ? "met" : "NOT met") }'
# The relief's cost: the whole DRAW of the pocket keeping it against the DRAW without it
# (medians of 7, taken in turns).
"$build/bench/rodida_bench" --benchmark_filter='^BM_DrawPocket200k(WithRelief)?$' \
  --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_format=csv \
  2>/dev/null | awk -F, '/_median/ { gsub(/"/, "", $1); t[$1] = $3 } END {
    d = t["BM_DrawPocket200k_median"]; r = t["BM_DrawPocket200kWithRelief_median"];
    p = 100 * (r - d) / d
    printf "relief: the DRAW of the 200,000-line pocket keeping it %.1f ms against %.1f ms," \
      " %.1f %% added (goal: at most 30 %%): %s\n", r, d, p, (p <= 30 ? "met" : "NOT met") }'
