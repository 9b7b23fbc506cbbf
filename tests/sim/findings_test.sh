#!/usr/bin/env bash
# rodida-sim and the program check: findings on standard error as PROGRAM:LINE: SEVERITY: TEXT,
# the exit status with and without --strict, --quiet, and --check over several programs
# without a log or a picture.
set -u
sim=$1
examples=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
expect_status() {  # expected status, then the command
  local expected=$1
  shift
  "$@" > "$work/out" 2> "$work/err"
  local got=$?
  [ "$got" -eq "$expected" ] || fail "exit $got, not $expected: $*"
}

printf 'G71\r\nG0 X5\r\nG1 X10 Y0 Z-1\r\nG1 Y10\r\nEND\r\n' > "$work/warn.cnc"
cp "$examples/helix.cnc" "$work/clean.cnc"

# A run: the findings at their lines, exit 0 for warnings, 3 with --strict.
expect_status 0 "$sim" "$work/warn.cnc" --log "$work/warn.LOG"
hint=" (a program for another control: import it with rodida-sim --import, or Import in the window)"
grep -qxF "$work/warn.cnc:2: warning: \"G0\" is not a move here (only G1, G2 and G3 move the tool): the tool does not go there$hint" "$work/err" ||
  fail "G0 finding at line 2, with the import hint: $(cat "$work/err")"
grep -qx "$work/warn.cnc:4: warning: X, Z left out: in absolute coordinates an omitted axis is 0 (X was 10, Z was -1)" "$work/err" ||
  fail "X, Z finding at line 4"
grep -q '^arcs: ' "$work/out" || fail "the summary is printed"
expect_status 3 "$sim" "$work/warn.cnc" --log "$work/warn.LOG" --strict
expect_status 0 "$sim" "$work/clean.cnc" --log "$work/clean.LOG" --strict
[ ! -s "$work/err" ] || fail "a clean program has no findings: $(cat "$work/err")"

# An LF-only file: what to do, and not the findings of the words its LFs join.
printf 'G71\nG1 X0 Y0 Z-1\nG1 X20 Y0 Z-1 F100\nG1 X20\nE\n' > "$work/lf.cnc"
expect_status 3 "$sim" --check "$work/lf.cnc"
[ "$(wc -l < "$work/err")" -eq 2 ] || fail "an LF-only file gets two findings: $(cat "$work/err")"
grep -qxF "$work/lf.cnc: warning: the line ends are LF only, but only CR or CR LF ends a line here: the file's 5 editor lines are read as 1 program line; convert the line ends to CR LF$hint" "$work/err" ||
  fail "the LF-only finding says what to do: $(cat "$work/err")"

# --quiet: no notes or warnings; errors stay.
expect_status 3 "$sim" "$work/warn.cnc" --log "$work/warn.LOG" --strict --quiet
[ ! -s "$work/err" ] || fail "--quiet leaves standard error empty"
expect_status 2 "$sim" "$work/none.cnc" --quiet
grep -q "none.cnc: error: the file does not exist" "$work/err" || fail "--quiet keeps errors"

# --check: many programs, no log and no picture, 3 when any has a warning or an error.
rm -f "$work"/*.LOG
expect_status 0 "$sim" --check "$work/clean.cnc"
expect_status 3 "$sim" --check "$work/clean.cnc" "$work/warn.cnc"
expect_status 3 "$sim" --check "$work/clean.cnc" "$work/none.cnc"
grep -q "none.cnc: error: the file does not exist" "$work/err" || fail "--check names the missing file"
[ ! -s "$work/out" ] || fail "--check prints no summary"
ls "$work"/*.LOG > /dev/null 2>&1 && fail "--check writes no log"

# --check runs the program as a DRAW does: the same findings and the same exit status as
# --strict, for every example under every side, and for an arc the walk never meets.
printf 'G71\r\nG1 X20 Y20 Z5\r\nG42\r\nG1 X20 Y20 Z-1\r\nG2 X20 Y20 I-10 J0 Z-1\r\nG1 X20 Y20 Z5\r\nE\r\n' \
  > "$work/missed.cnc"
for program in "$examples"/*.cnc "$work/missed.cnc"; do
  for side in links keine rechts; do
    for radius in 10 50; do
      "$sim" --check "$program" --comp $side --radius $radius > /dev/null 2> "$work/checked"
      checked=$?
      "$sim" "$program" --comp $side --radius $radius --strict --log "$work/agree.LOG" \
        > /dev/null 2> "$work/drawn"
      drawn=$?
      [ $checked -eq $drawn ] || fail "$program $side $radius: --check exits $checked, --strict $drawn"
      cmp -s "$work/checked" "$work/drawn" ||
        fail "$program $side $radius: --check and --strict differ: $(diff "$work/checked" "$work/drawn")"
    done
  done
done
grep -q "missed.cnc:5: warning: the arc walk never met the start point" "$work/checked" ||
  fail "--check finds the missed arc at its line: $(cat "$work/checked")"

# A pipe and a device are refused at once, never read.
mkfifo "$work/pipe" && {
  timeout 10 "$sim" "$work/pipe" > /dev/null 2> "$work/err"
  [ $? -eq 2 ] && grep -q "not a regular file" "$work/err" || fail "a named pipe is refused"
}
timeout 10 "$sim" /dev/zero > /dev/null 2> "$work/err"
[ $? -eq 2 ] && grep -q "not a regular file" "$work/err" || fail "a device is refused"

# --help says all of it.
"$sim" --help > "$work/help"
for word in --strict --quiet --check "PROGRAM:LINE: warning: TEXT"; do
  grep -q -- "$word" "$work/help" || fail "--help names $word"
done

echo "$failures failures"
[ "$failures" -eq 0 ]
