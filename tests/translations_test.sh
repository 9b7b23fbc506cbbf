#!/usr/bin/env bash
# The German translation is complete: lupdate, run over the window's sources into a copy of
# translations/rodida_de.ts, finds no text without a finished translation. A text added with
# tr() and not yet translated fails here with its source.
set -u
root=$1
lupdate=$2
lrelease=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/translations/rodida_de.ts" "$work/rodida_de.ts"
"$lupdate" -silent -no-obsolete -locations none -I "$root/src" "$root/src/gui" \
  -ts "$work/rodida_de.ts" || { echo "FAILED: lupdate"; exit 1; }
report=$("$lrelease" "$work/rodida_de.ts" -qm "$work/rodida_de.qm" 2>&1)
echo "$report"
if ! grep -q " 0 unfinished" <<<"$report" || grep -q "untranslated" <<<"$report"; then
  echo "FAILED: texts without a German translation (run lupdate as in this test and translate):"
  grep -B2 'type="unfinished"' "$work/rodida_de.ts" | grep '<source>'
  exit 1
fi
echo "every window text has its German translation"
