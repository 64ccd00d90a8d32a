#!/usr/bin/env bash
# Prints, per seed, the Race autoplayer's best lap and the Course autoplayer's time at frame times
# 1/30, 1/60, 1/90 and 1/120 s, with the spread ((max - min) / min) of each row.
# Usage: scripts/frame-time-table.sh [GAME] [SEEDS]   (defaults: build/test/app/game, "1 2 3")
set -euo pipefail
game=${1:-build/test/app/game}
seeds=${2:-1 2 3}
field() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p"; }
row() { # scene seconds field seed
    local vals=()
    for hz in 30 60 90 120; do
        local t
        t=$(awk "BEGIN{printf \"%.9f\", 1/$hz}")
        vals+=("$("$game" --headless --scene "$1" --autoplay --seconds "$2" --frame-time "$t" \
            --seed "$4" --prefs :memory: 2>/dev/null | tail -1 | field "$3")")
    done
    printf '%s\n' "${vals[@]}" | awk -v scene="$1" -v seed="$4" '
        { v[NR] = $1; if (NR == 1 || $1 < lo) lo = $1; if (NR == 1 || $1 > hi) hi = $1 }
        END { printf "| %s | %s | %s | %s | %s | %s | %.1f %% |\n", scene, seed, v[1], v[2], v[3], v[4],
              (lo > 0 ? 100 * (hi - lo) / lo : 0) }'
}
echo "| scene | seed | 1/30 | 1/60 | 1/90 | 1/120 | spread |"
echo "|---|---|---|---|---|---|---|"
for s in $seeds; do row Race 300 best_lap "$s"; done
for s in $seeds; do row Course 120 best_time "$s"; done
