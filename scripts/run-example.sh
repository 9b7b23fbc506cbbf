#!/usr/bin/env bash
# Starts the window on an example; without a display, runs the headless runner instead and
# says where its log and picture are.
set -euo pipefail
build=$1
example=$2
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$build/src/rodida" ]; then
  echo "Starting rodida on $example (press DRAW or F5)"
  exec "$build/src/rodida" "$example"
fi
log="$build/$(basename "${example%.*}").LOG"
png="$build/$(basename "${example%.*}").png"
echo "No display found: running the headless runner rodida-sim instead."
"$build/src/rodida-sim" "$example" --comp links --log "$log" --png "$png"
echo "Log:     $log"
echo "Picture: $png"
