#!/usr/bin/env bash
# Reruns the chess puzzle generator with its shipped seed into a temporary folder and checks that it
# writes exactly the puzzle files committed in res/chess/, byte for byte.
#   check_reproducible.sh <tovex_chess_puzzles> <res/chess>
set -euo pipefail
generator=$1
shipped=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$generator" --out "$out" >/dev/null
list() { (cd "$1" && ls | grep -E '^chess_(easy|medium|hard)_[0-9]+\.json$' | sort); }
if ! diff <(list "$out") <(list "$shipped"); then
  echo "the generator's puzzle files and the committed ones differ in names: run tovex_chess_puzzles --out res/chess"
  exit 1
fi
for file in $(list "$out"); do
  if ! cmp -s "$out/$file" "$shipped/$file"; then
    echo "$file differs from the generator's output: run tovex_chess_puzzles --out res/chess"
    exit 1
  fi
done
echo "the generator rewrote the $(list "$out" | wc -l) committed puzzle files"
