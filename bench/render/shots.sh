#!/usr/bin/env bash
# The same pictures from two builds of `medley`, and how many pixels differ between each pair
# (ImageMagick's compare: all, then those off by more than 0.5 %, 2 % and 10 %).
# usage: bench/render/shots.sh BEFORE/medley AFTER/medley OUT_DIR
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 BEFORE/medley AFTER/medley OUT_DIR" >&2; exit 2; }
here=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$3"
shoot() {  # medley suffix
  "$1" shot --level 12 --frames 120 --out "$3/menu-l12-$2.png"
  "$1" shot --level 12 --seconds 6 --autoplay --out "$3/race-l12-$2.png"
  "$1" shot --level 46 --seconds 8 --autoplay --out "$3/race-l46-$2.png"
  "$1" shot --level 46 --seconds 20 --autoplay --out "$3/late-l46-$2.png"
  "$1" shot --level 4 --seed 1 --autoplay --seconds 45 --out "$3/end-l4-$2.png"
  "$1" shot --level 4 --seed 1 --script "$here/docs/screens/coin-burst.txt" --seconds 41 --out "$3/coin-burst-$2.png"
  "$1" shot --level 30 --seed 3 --autoplay --reaction 2000 --seconds 40 --out "$3/loss-l30-$2.png"
}
shoot "$1" before "$3" >/dev/null
shoot "$2" after "$3" >/dev/null
count() { compare "$@" null: 2>&1 || true; }
for before in "$3"/*-before.png; do
  name=$(basename "$before" -before.png) after="$3/$name-after.png"
  echo "$name: $(count -metric AE "$before" "$after") differ, $(count -fuzz 0.5% -metric AE "$before" "$after") by > 0.5 %," \
       "$(count -fuzz 2% -metric AE "$before" "$after") by > 2 %, $(count -fuzz 10% -metric AE "$before" "$after") by > 10 %"
done
