#!/usr/bin/env bash
# rodida-sim's language: German findings and messages with --lang de or where the environment
# names de (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, the first that is set), English otherwise and
# with --lang en; the severity words and the log are the same in both.
set -u
sim=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
unset LANGUAGE LC_ALL LC_MESSAGES LANG

printf 'G71\r\nG0 X5\r\nG1 X10 Y0 Z-1 F100\r\nG1 Y10\r\nE\r\n' > "$work/warn.cnc"
english="$work/warn.cnc:4: warning: X, Z left out: in absolute coordinates an omitted axis is 0 (X was 10, Z was -1)"
german="$work/warn.cnc:4: warning: X, Z ausgelassen: in absoluten Koordinaten ist eine ausgelassene Achse 0 (X war 10, Z war -1)"

expect() {  # the line expected on standard error, then the environment and the arguments
  local line=$1
  shift
  env "$@" > /dev/null 2> "$work/err"
  grep -qxF "$line" "$work/err" || fail "$* gives: $(cat "$work/err")"
}
expect "$german" "$sim" --check "$work/warn.cnc" --lang de
expect "$german" LANG=de_DE.UTF-8 "$sim" --check "$work/warn.cnc"
expect "$german" LANG=C LC_MESSAGES=de_AT.UTF-8 "$sim" --check "$work/warn.cnc"
expect "$german" LANG=en_GB.UTF-8 LANGUAGE=de "$sim" --check "$work/warn.cnc"
expect "$english" LANG=de_DE.UTF-8 LC_ALL=C "$sim" --check "$work/warn.cnc"
expect "$english" LANG=de_DE.UTF-8 "$sim" --check "$work/warn.cnc" --lang en
expect "$english" "$sim" --check "$work/warn.cnc"

# A runner's message in German, and a language it does not have is a bad argument.
env LANG=de_DE.UTF-8 "$sim" "$work/warn.cnc" --size 5 > /dev/null 2> "$work/err"
grep -qxF "rodida-sim: falsche Größe '5', erwartet BxH (siehe --help)" "$work/err" ||
  fail "a bad size in German: $(cat "$work/err")"
"$sim" "$work/warn.cnc" --lang fr > /dev/null 2> "$work/err"
[ $? -eq 2 ] || fail "--lang fr is a bad argument"
grep -qF "unknown language 'fr'" "$work/err" || fail "--lang fr says why: $(cat "$work/err")"

# The log and the summary are the same in both languages.
"$sim" "$work/warn.cnc" --lang en --log "$work/en.LOG" > "$work/en.out" 2> /dev/null
"$sim" "$work/warn.cnc" --lang de --log "$work/de.LOG" > "$work/de.out" 2> /dev/null
cmp -s "$work/en.LOG" "$work/de.LOG" || fail "the log differs between the languages"
cmp -s "$work/en.out" "$work/de.out" || fail "the summary differs between the languages"
[ -s "$work/en.LOG" ] || fail "the log is written"

echo "$failures failures"
[ "$failures" -eq 0 ]
