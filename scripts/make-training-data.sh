#!/usr/bin/env bash
# Records the training file the computer drivers of "Race" learn from, shipped in
# data/Drel_trainingData/TrainingData.txt: the scripted driver laps the circuit headless past
# obstacles dropped across the whole road, holding the A or D key while it steers away from the
# nearest one in sight (or through a clear turn on an open road; a recorded line needs a steering
# key held), and the player's car records every frame above 40 mph. Same seed, same file.
#   scripts/make-training-data.sh [SECONDS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-1800}"
seed="${2:-1}"
out=data/Drel_trainingData/TrainingData.txt
cmake --preset release >/dev/null
cmake --build build/release -j 6 --target game >/dev/null
mkdir -p "$(dirname "$out")"
tmp="$out.tmp"
build/release/app/game --headless --scene Race --autoplay --record "$tmp" --seconds "$seconds" --seed "$seed" \
    --prefs :memory: 2>/dev/null | tail -1
mv "$tmp" "$out"
echo "$out: $(wc -l <"$out") lines, $(wc -c <"$out") bytes"
