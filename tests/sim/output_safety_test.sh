#!/usr/bin/env bash
# The headless runner's output files and arguments, one case per call:
#   output_safety_test.sh SIM EXAMPLES CASE
# Every case makes its own folder and prints what it checked; exit 0 passes, 77 skips (with the
# reason printed), anything else fails.
set -u
sim=$1
examples=$2
case_name=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
program="$work/TEIL.cnc"
cp "$examples/helix.cnc" "$program"
log="$work/TEIL.LOG"

fail() { echo "FAILED: $*"; exit 1; }
# Runs the runner; its exit status in $code, its messages in $err.
run() {
  "$@" > "$work/out" 2> "$work/err"
  code=$?
  err=$(cat "$work/err")
}
expect() {  # expect CODE MESSAGE-PATTERN
  [ "$code" -eq "$1" ] || fail "exit $code, expected $1; messages: $err"
  grep -qE -- "$2" <<<"$err" || fail "no message matching '$2' in: $err"
}

case $case_name in
  symlink-log)
    echo "keep me" > "$work/target"
    ln -s "$work/target" "$log"
    run "$sim" "$program"
    expect 1 "warning: the log $log is a symbolic link; this run writes no log"
    [ "$(cat "$work/target")" = "keep me" ] || fail "the link's target was written"
    rm "$log"
    ln -s "$work/nowhere" "$log"
    run "$sim" "$program"
    expect 1 "is a symbolic link"
    [ ! -e "$work/nowhere" ] || fail "a dangling link created its target"
    ;;
  hardlink-log)
    echo "keep me" > "$work/target"
    ln "$work/target" "$log"
    run "$sim" "$program"
    expect 1 "warning: the log $log is a hard link to another file; this run writes no log"
    [ "$(cat "$work/target")" = "keep me" ] || fail "the other name's file was written"
    ;;
  summary-device-full)
    "$sim" "$program" --log "$work/full.LOG" > /dev/full 2> "$work/err"
    code=$?
    err=$(cat "$work/err")
    expect 1 "rodida-sim: error: the result line could not be written: No space left on device"
    ;;
  comp-sides)
    # Every spelling of --comp reaches the placeholder line as its side.
    printf 'G71\r\nG4?\r\nG1 X0 Y0 Z-1\r\nG1 X10 Y0 Z-1\r\nE\r\n' > "$work/sides.cnc"
    for pair in links:Links left:Links keine:off off:off rechts:Rechts right:Rechts; do
      run "$sim" "$work/sides.cnc" --comp "${pair%%:*}" --log "$work/sides.LOG"
      grep -qx "SET Korrektur ${pair#*:}"$'\r' "$work/sides.LOG" ||
        fail "--comp ${pair%%:*} is not ${pair#*:}: $(grep Korrektur "$work/sides.LOG")"
    done
    ;;
  strict-unwritable-log)
    # A log that cannot be written outranks --strict's findings: exit 1, as documented.
    printf 'G71\r\nG0 X5\r\nG1 X10 Y0 Z-1\r\nE\r\n' > "$work/warn.cnc"
    run "$sim" "$work/warn.cnc" --strict --log "$work/no-such-dir/x.LOG"
    expect 1 "warning: the log $work/no-such-dir/x.LOG cannot be created"
    ;;
  picture-guard)
    # The picture, the relief and the depth map: never over the program or the log.
    cp "$program" "$work/before"
    ln "$program" "$work/hard.png"
    ln -s "$program" "$work/soft.png"
    for pair in --png:picture --relief:relief "--depth:depth map"; do
      option=${pair%%:*} what=${pair#*:}
      for png in "$program" "$work/hard.png" "$work/soft.png" "$log"; do
        run "$sim" "$program" "$option" "$png"
        expect 1 "warning: the $what $png (is the part program|is a symbolic link|is the log)"
        cmp -s "$program" "$work/before" || fail "$option $png changed the program"
      done
      grep -q "^Log of:" "$log" || fail "$option naming the log replaced the log"
    done
    ;;
  outputs-apart)
    # The picture, the relief and the depth map never take each other's place.
    run "$sim" "$program" --log /dev/null --png "$work/same" --relief "$work/same" \
      --depth "$work/depth.pgm"
    expect 1 "warning: the picture $work/same is the relief"
    expect 1 "warning: the relief $work/same is the picture"
    [ ! -e "$work/same" ] || fail "one of the two was written"
    head -c 2 "$work/depth.pgm" | grep -q P5 || fail "the depth map was not written"
    run "$sim" "$program" --log /dev/null --relief "$work/both" --depth "$work/./both"
    expect 1 "warning: the depth map $work/./both is the relief"
    ;;
  depth-map)
    # A slot at Z -3 ending in a plunge to Z -7 reads back from the PGM: its header, its size
    # and exactly the depths 0, 3 and 7.
    printf 'G71\r\nG1 X0 Y0 Z5\r\nG1 X0 Y0 Z-3\r\nG1 X40 Y0 Z-3\r\nG1 X40 Y0 Z-7\r\nG1 X40 Y0 Z5\r\nE\r\n' \
      > "$work/steps.cnc"
    run "$sim" "$work/steps.cnc" --log /dev/null --size 120x80 --depth "$work/steps.pgm"
    expect 0 "^$"
    header=$(head -n 4 "$work/steps.pgm")
    expected=$'P5\n# depth below Z 0 in program units (-Z), 0 where nothing is cut\n120 80\n65535'
    [ "$header" = "$expected" ] || fail "the header is: $header"
    [ "$(stat -c %s "$work/steps.pgm")" -eq $((${#expected} + 1 + 2 * 120 * 80)) ] ||
      fail "the depth map is not 2 bytes a pixel"
    depths=$(tail -c $((2 * 120 * 80)) "$work/steps.pgm" | od -An -v -tu1 -w2 |
      awk '{ print $1 * 256 + $2 }' | sort -nu | tr '\n' ' ')
    [ "$depths" = "0 3 7 " ] || fail "the depths are $depths"
    ;;
  picture-device-full)
    for pair in --png:picture --relief:relief "--depth:depth map"; do
      option=${pair%%:*} what=${pair#*:}
      run "$sim" "$program" "$option" /dev/full
      expect 1 "warning: the $what /dev/full cannot be written: No space left on device"
      [ -c /dev/full ] || fail "/dev/full is no longer a device"
      run "$sim" "$program" "$option" /dev/null
      expect 0 "^$"
    done
    ;;
  picture-disk-full)
    # A file size limit fails the write the way a full disk does; the older file stays whole.
    for pair in --png:picture --relief:relief "--depth:depth map"; do
      option=${pair%%:*} what=${pair#*:}
      echo "older file" > "$work/teil.out"
      run sh -c 'ulimit -f 4; exec "$0" "$1" --log /dev/null "$2" "$3"' "$sim" "$program" \
        "$option" "$work/teil.out"
      expect 1 "warning: the $what $work/teil.out cannot be written: File too large"
      [ "$(cat "$work/teil.out")" = "older file" ] || fail "the older $what was damaged"
      [ "$(ls -A "$work" | grep -c '^\.teil')" -eq 0 ] || fail "a temporary file was left"
    done
    ;;
  log-in-use)
    # Another run holds the log's lock (flock takes the same lock the runner takes).
    run "$sim" "$program"
    cp "$log" "$work/first"
    run flock "$log" "$sim" "$program" --radius 99
    expect 1 "warning: the log $log is in use by another run; this run writes no log"
    cmp -s "$log" "$work/first" || fail "the second run wrote into the log in use"
    ;;
  log-permission)
    # In a folder the run may read but not write, as a user without privileges: root, who may
    # write anywhere, runs it as nobody (as tests/support/unprivileged.h does in the unit tests).
    as_user=()
    if [ "$(id -u)" -eq 0 ]; then
      command -v setpriv > /dev/null || { echo "skipped: setpriv is missing to run as nobody"; exit 77; }
      as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    fi
    locked="$work/locked"
    mkdir "$locked"
    cp "$program" "$locked/TEIL.cnc"
    chmod 0644 "$locked/TEIL.cnc"
    chmod 0555 "$locked"
    chmod 0755 "$work"
    run "${as_user[@]}" "$sim" "$locked/TEIL.cnc"
    chmod 0755 "$locked"
    expect 1 "warning: the log $locked/TEIL.LOG cannot be written: permission denied"
    [ ! -e "$locked/TEIL.LOG" ] || fail "a log was created"
    ;;
  radius-text)
    for text in abc NaN 1e9 12.5 ""; do
      run "$sim" "$program" --radius "$text" --log /dev/null
      expect 0 "warning: the cutter radius \"$text\" is not a whole number: it is read as (0|1|12)$"
    done
    for text in 50 " 7" +3 -20 2147483647; do
      run "$sim" "$program" --radius "$text" --log /dev/null
      expect 0 "^$"
    done
    ;;
  empty-file-names)
    for option in --png --relief --depth --log --out; do
      run "$sim" "$program" "$option" ""
      expect 2 "^rodida-sim: $option needs a file name"
    done
    ;;
  end-of-options)
    cp "$program" "$work/-dash.cnc"
    (cd "$work" && run "$sim" --log /dev/null -- -dash.cnc && expect 0 "^$") || exit 1
    run "$sim" -- "$program" --radius 30
    expect 2 "more than one program given"
    ;;
  out-of-memory)
    # 28 MB of lines need some 90 MB of address space; 50 MB leaves too little (a small
    # program runs in less than 20 MB).
    yes 'G1 X1 Y2 Z-1' | head -n 2000000 | sed 's/$/\r/' > "$work/big.cnc"
    run sh -c 'ulimit -v 50000; exec "$0" "$1" --log /dev/null' "$sim" "$work/big.cnc"
    expect 2 "^rodida-sim: out of memory: the program is too large"
    # A picture too large for the memory is told as such, not as a program too large.
    run sh -c 'ulimit -v 300000; exec "$0" "$1" --log /dev/null --size 16384x16384' "$sim" \
      "$program"
    expect 2 "^rodida-sim: out of memory: a picture of 16384x16384 pixels is too large"
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "passed: $case_name"
