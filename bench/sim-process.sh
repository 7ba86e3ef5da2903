#!/usr/bin/env bash
# Whole-process figures of headless runs: median wall seconds, CPU seconds and peak resident
# memory over several runs of each, one after another, with /usr/bin/time.
#   bench/sim-process.sh [MEDLEY] [RUNS]     (default build/release/src/app/medley, 7 runs)
set -euo pipefail
medley=${1:-build/release/src/app/medley}
runs=${2:-7}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
measure() {
    local name=$1
    shift
    local out
    out=$(mktemp)
    "$medley" "$@" >/dev/null 2>&1  # warm-up
    for _ in $(seq "$runs"); do /usr/bin/time -a -o "$out" -f "%e %U %S %M" "$medley" "$@" >/dev/null 2>&1; done
    printf '%-22s wall %ss  cpu %ss  peak %s KB\n' "$name" "$(awk '{print $1}' "$out" | median)" \
        "$(awk '{printf "%.3f\n", $2 + $3}' "$out" | median)" "$(awk '{print $4}' "$out" | median)"
    rm -f "$out"
}
uptime
measure "sim --help" sim --help
measure "level-46 race" sim --level 46 --seed 7 --autoplay
measure "50 won levels" sim --level 1 --seed 1 --levels 50 --autoplay
