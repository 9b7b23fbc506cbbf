#!/usr/bin/env bash
# rodida-sim --import of a program that never ends, ended by SIGTERM, SIGINT and SIGKILL: a
# second later neither rs274 nor its private folder is left. SIGTERM and SIGINT are handled:
# the handler kills rs274 and removes the folder. SIGKILL is not: rs274 gets the death signal
# set for it, and the folder's keeper removes the folder. Exit 77 (skipped) without rs274.
set -u
sim=$(realpath "$1")
if ! command -v rs274 >/dev/null; then
  echo "skipped: rs274 (Debian package linuxcnc-uspace) is not installed"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"
cat >"$work/loop.ngc" <<'PROGRAM'
G21 G90
o100 while [1]
  G1 X1 Y0 Z-1 F100
  G1 X0 Y1
o100 endwhile
M2
PROGRAM
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
# The child of process $1 whose name is $2, if any.
child_of() {
  local stat
  for stat in /proc/[0-9]*/stat; do
    read -r child name _ parent _ 2>/dev/null <"$stat" || continue
    [ "$parent" = "$1" ] && [ "$name" = "($2)" ] && echo "$child" && return
  done
}
# Whether process $1 still runs (a zombie, dead and waiting for its status to be taken, does
# not: where the first process takes no statuses, an orphan stays one).
runs() {
  local state
  read -r _ _ state _ 2>/dev/null <"/proc/$1/stat" && [ "$state" != Z ]
}
for signal in TERM INT KILL; do
  TMPDIR="$work/tmp" "$sim" --import "$work/loop.ngc" --log /dev/null >/dev/null 2>&1 &
  pid=$!
  rs274=""
  for _ in $(seq 100); do
    rs274=$(child_of "$pid" rs274)
    [ -n "$rs274" ] && break
    sleep 0.1
  done
  if [ -z "$rs274" ]; then
    fail "rs274 did not start for SIG$signal"
    kill -KILL "$pid"
    continue
  fi
  [ -n "$(ls -A "$work/tmp")" ] || fail "no private folder while rs274 runs"
  kill -"$signal" "$pid"
  wait "$pid" 2>/dev/null
  sleep 1
  runs "$rs274" && fail "rs274 still runs a second after SIG$signal"
  [ -z "$(ls -A "$work/tmp")" ] || fail "the private folder is left a second after SIG$signal"
done
[ $failures -eq 0 ] && echo "SIGTERM, SIGINT, SIGKILL: neither rs274 nor its folder left"
exit $((failures > 0))
