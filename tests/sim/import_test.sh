#!/usr/bin/env bash
# rodida-sim --import: runs a translation (its log beside the original), writes one with --out
# only where that is safe, and reports findings at the original's lines.
set -u
sim=$(realpath "$1")
fixtures=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
cp "$fixtures/compensation.ngc" "$fixtures/flatten-parameters.ngc" "$work/"
cd "$work" || exit 1
printf 'G21 G90\nG0 X0 Y0\nG1 Z-1 F100\nG2 X10 Y0 I3 J0\nM2\n' >off-circle.ngc

out=$("$sim" --import compensation.ngc 2>err.txt)
[ $? -eq 0 ] || fail "--import run exits 0"
grep -q '^arcs: ' <<<"$out" || fail "--import run prints its summary"
[ -f compensation.LOG ] || fail "the log is written beside the original"
grep -q '^compensation.ngc:6: note: the program.s cutter radius is 2.500 mm' err.txt ||
  fail "findings go to standard error at the original's lines"

"$sim" --import compensation.ngc --quiet --log /dev/null >/dev/null 2>err.txt
[ ! -s err.txt ] || fail "--quiet leaves no notes of the import on standard error"

"$sim" --import compensation.ngc --out part.cnc 2>/dev/null || fail "--out writes a new file"
head -c 5 part.cnc | od -c | grep -q 'G   7   1  \\r  \\n' || fail "the translation has CR LF line ends"
[ ! -f compensation.cnc ] || fail "--out writes nothing else"

echo keep >existing.cnc
"$sim" --import compensation.ngc --out existing.cnc 2>err.txt && fail "--out refuses an existing file"
grep -q 'exists (--force replaces it)' err.txt || fail "the refusal says why"
[ "$(cat existing.cnc)" = keep ] || fail "the existing file is unchanged"
"$sim" --import compensation.ngc --out existing.cnc --force 2>/dev/null || fail "--force replaces"
grep -q '^G41' existing.cnc || fail "--force wrote the translation"

echo target >target.txt
ln -s target.txt link.cnc
"$sim" --import compensation.ngc --out link.cnc --force 2>err.txt && fail "--out refuses a link"
grep -q 'is a symbolic link' err.txt || fail "the link refusal says why"
[ "$(cat target.txt)" = target ] || fail "nothing is written through the link"

"$sim" --import compensation.ngc --out link.cnc 2>err.txt && fail "--out refuses a link unforced"
grep -q 'link.cnc is a symbolic link' err.txt || fail "the unforced link refusal says why"
for device in "" --force; do
  "$sim" --import compensation.ngc --out /dev/null $device 2>err.txt && fail "--out refuses a device"
  grep -q '/dev/null is not a regular file' err.txt || fail "the device refusal says why"
done
"$sim" --import compensation.ngc --out no-such-folder/x.cnc 2>err.txt && fail "--out needs a folder"
grep -q 'x.cnc cannot be created: its folder does not exist' err.txt || fail "the folder is named"

cp compensation.ngc original.ngc
"$sim" --import original.ngc --out original.ngc --force 2>err.txt && fail "--out refuses the original"
grep -q 'is the original program' err.txt || fail "the original's refusal says why"
cmp -s original.ngc compensation.ngc || fail "the original is unchanged"

"$sim" --import off-circle.ngc 2>err.txt >/dev/null
[ $? -eq 2 ] || fail "a program that cannot be imported exits 2"
grep -q "^off-circle.ngc:4: error: the arc's end does not lie on its circle" err.txt ||
  fail "the error names its line"
[ ! -f off-circle.LOG ] || fail "nothing is run for a program that cannot be imported"

# A program of this dialect with LF line ends: only its line ends change, rs274 is never asked
# (G71 would be a lathe cycle to it), and it runs as the same program with CR LF does.
printf '; a plate\nG71\nG1 X0 Y0 Z-1\nG1 X40 Y0 Z-1\nEND\n' >plate.cnc
sed 's/$/\r/' plate.cnc >plate-crlf.cnc
lf=$(PATH=/nonexistent "$sim" --import plate.cnc 2>err.txt) || fail "an LF program imports"
note='in this dialect with LF line ends: the import only converts its line ends to CR LF$'
grep -q "^plate.cnc: note: the program is $note" err.txt || fail "the import tells what it does"
[ "$lf" = "$("$sim" plate-crlf.cnc --log /dev/null 2>/dev/null)" ] || fail "it runs as with CR LF"
"$sim" --import plate.cnc --out plate-out.cnc 2>/dev/null || fail "its translation is written"
cmp -s plate-out.cnc plate-crlf.cnc || fail "the translation is the program with CR LF"

"$sim" compensation.ngc --out x.cnc 2>/dev/null
[ $? -eq 2 ] || fail "--out without --import is a usage error"

# "--" after --import ends the options: the program's name may begin with "-".
cp compensation.ngc ./-dash.ngc
"$sim" --log /dev/null --import -- -dash.ngc >/dev/null 2>err.txt || fail "--import -- -dash.ngc"
grep -q '^-dash.ngc:6: note: ' err.txt || fail "--import -- imports the file after the --"

# An rs274 that ends well without a word of output translated nothing: no file, exit 2.
mkdir fake
printf '#!/bin/sh\nexit 0\n' >fake/rs274
chmod +x fake/rs274
PATH="$work/fake:$PATH" "$sim" --import flatten-parameters.ngc --out empty.cnc 2>err.txt
[ $? -eq 2 ] || fail "an import that rs274 gave no output exits 2"
grep -q '^flatten-parameters.ngc: error: rs274 ended without output' err.txt ||
  fail "the missing output is told"
[ ! -e empty.cnc ] || fail "no translation is written without rs274's output"

# A temporary folder that cannot hold rs274's private folder is told as what failed.
TMPDIR="$work/missing" PATH="$work/fake:$PATH" "$sim" --import flatten-parameters.ngc \
  --out none.cnc 2>err.txt
[ $? -eq 2 ] || fail "an import without its private folder exits 2"
grep -qF "error: rs274 was not run: cannot make a private folder in $work/missing: No such file" \
  err.txt || fail "the private folder's failure is told: $(cat err.txt)"

exit $((failures > 0))
