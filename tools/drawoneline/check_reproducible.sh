#!/usr/bin/env bash
# Reruns the draw-in-one-line shape generator with its shipped seed and checks that it writes the
# committed table byte for byte.
#   check_reproducible.sh <tovex_drawoneline_shapes> <games/levels/drawoneline/one_line_rows.inc>
set -euo pipefail
generator=$1
shipped=$2
out=$(mktemp)
trap 'rm -f "$out"' EXIT
if ! "$generator" --out "$out" 2>/dev/null; then
  echo "the generator's table fails its own check: run $generator --out $shipped and read its faults"
  exit 1
fi
if ! cmp -s "$out" "$shipped"; then
  echo "the generator's table differs from the committed one: run tovex_drawoneline_shapes --out $shipped"
  exit 1
fi
echo "the generator rewrote the committed table of $(wc -l < "$shipped") lines"
