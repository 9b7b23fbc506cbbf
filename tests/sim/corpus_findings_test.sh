#!/usr/bin/env bash
# Every program of the corpus, checked as it is: each draws nothing here, and each must get a
# finding that says so (and the findings before it say why). Prints how many files got which
# finding of that kind.
set -u
sim=$1
folder=$2
if [ ! -d "$folder" ]; then
  echo "SKIPPED: $folder not found"
  exit 77
fi
status=0
count=0
tally=$(mktemp)
trap 'rm -f "$tally"' EXIT
while IFS= read -r -d '' program; do
  count=$((count + 1))
  out=$(timeout 60 "$sim" --check "$program" 2>&1)
  code=$?
  reason=$(grep -o ': warning: nothing is [^:]*' <<<"$out" | head -n 1)
  if [ $code -ne 3 ] || [ -z "$reason" ]; then
    echo "FAILED ($code): $program"
    echo "$out" | head -n 10
    status=1
  fi
  echo "$reason" >> "$tally"
done < <(find "$folder" -type f \( -name '*.ngc' -o -name '*.nc' -o -name '*.cnc' \) -print0)
sort "$tally" | uniq -c
echo "$count programs"
exit $status
