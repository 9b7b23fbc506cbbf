#!/usr/bin/env bash
# Every program of a folder through rodida-sim --import (and the run of its translation): each
# must end by itself with exit 0 (imported and run) or 2 (stopped with an error at a line), and
# a sanitizer report fails the run. Prints how many import by each route and why the others
# stop.
set -u
sim=$1
folder=$2
if [ ! -d "$folder" ]; then
  echo "SKIPPED: the corpus $folder is not there"
  exit 77
fi
status=0
direct=0
flattened=0
stopped=0
reasons=$(mktemp)
trap 'rm -f "$reasons"' EXIT
while IFS= read -r -d '' program; do
  err=$(timeout 120 "$sim" --import "$program" --log /dev/null 2>&1 >/dev/null)
  code=$?
  if [ $code -eq 0 ]; then
    if grep -q 'flattened through rs274 (LinuxCNC' <<<"$err"; then
      flattened=$((flattened + 1))
    else
      direct=$((direct + 1))
    fi
  elif [ $code -eq 2 ] && grep -q 'cannot be imported' <<<"$err"; then
    stopped=$((stopped + 1))
    route=direct
    grep -q 'flattened through rs274 (LinuxCNC' <<<"$err" && route=flattened
    grep -m1 ': error: ' <<<"$err" | sed -E "s/^.*: error: //; s/[0-9]+/N/g; s/^/$route: /" \
      >>"$reasons"
  else
    echo "FAILED ($code) $program"
    echo "$err" | head -n 20
    status=1
  fi
done < <(find "$folder" -type f \( -name '*.ngc' -o -name '*.nc' \) -print0 | sort -z)
echo "imported directly: $direct, flattened through rs274: $flattened, stopped: $stopped"
sed -E 's/(rsN stopped: [^(]*).*/\1/; s/EOF in file:.*seeking/EOF seeking/' "$reasons" |
  sort | uniq -c | sort -rn
exit $status
