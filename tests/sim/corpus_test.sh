#!/usr/bin/env bash
# Every program of a folder, and every example, through rodida-sim under both compensation
# sides: each run must end by itself, exit 0 and print its summary (a sanitizer report in a
# sanitizer build makes the run fail). A folder that is not there makes the test skipped (exit
# 77) once the others have passed.
set -u
sim=$1
shift
status=0
count=0
missing=0
for folder in "$@"; do
  if [ ! -d "$folder" ]; then
    echo "skipping $folder: not found"
    missing=1
    continue
  fi
  while IFS= read -r -d '' program; do
    for side in links rechts; do
      out=$(timeout 60 "$sim" "$program" --comp "$side" --log /dev/null 2>&1)
      code=$?
      count=$((count + 1))
      if [ $code -ne 0 ] || ! grep -q '^arcs: ' <<<"$out"; then
        echo "FAILED ($code) --comp $side $program"
        echo "$out" | head -n 20
        status=1
      fi
    done
  done < <(find "$folder" -type f \( -name '*.ngc' -o -name '*.nc' -o -name '*.cnc' \) -print0)
done
echo "$count runs"
[ $status -eq 0 ] && [ $missing -eq 1 ] && exit 77
exit $status
