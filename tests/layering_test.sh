#!/usr/bin/env bash
# The folders of src/ are layers: a file includes only from its own layer and the layers above
# it in the README's numbered list (its "Layout" section). Every #include "folder/..." of every
# source file is checked against that list; a folder the list does not name fails too.
set -u
root=$1
declare -A rank
while IFS= read -r line; do
  number=${line%%.*}
  for folder in $(grep -oE '`[a-z_]+`:?' <<<"$line" | tr -d '`:'); do rank[$folder]=$number; done
done < <(grep -E '^[0-9]+\. `' "$root/README.md")
[ "${#rank[@]}" -gt 5 ] || { echo "FAILED: no layer list found in README.md"; exit 1; }

failures=0
for dir in "$root"/src/*/; do
  folder=$(basename "$dir")
  if [ -z "${rank[$folder]:-}" ]; then
    echo "FAILED: src/$folder is not in the README's layer list"
    failures=$((failures + 1))
    continue
  fi
  while IFS=: read -r file included; do
    target=${included#*\"}
    target=${target%%/*}
    [ -n "${rank[$target]:-}" ] || continue  # a header beside the sources (or none of ours)
    if [ "${rank[$target]}" -gt "${rank[$folder]}" ]; then
      echo "FAILED: ${file#"$root"/} includes ${target}/ from a layer below its own"
      failures=$((failures + 1))
    fi
  done < <(grep -HoE '^#include "[a-z_]+/' "$dir"*.cpp "$dir"*.h 2>/dev/null)
done
echo "$failures layering violations"
[ "$failures" -eq 0 ]
