#!/usr/bin/env bash
# Summary lines of every scene's headless run, with and without the autoplayer, for a few seeds:
# one line per run, "scene seed mode<TAB>summary". A refactor that should change no behaviour
# records them before and after and compares the two files with cmp.
#   scripts/summary-lines.sh OUT [GAME] [SEEDS]    (GAME defaults to build/test/app/game, SEEDS to 3)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:?usage: scripts/summary-lines.sh OUT [GAME] [SEEDS]}"
game="${2:-build/test/app/game}"
seeds="${3:-3}"
[ -x "$game" ] || { echo "summary-lines: no game at $game" >&2; exit 2; }
# scene|seconds
scenes=(
  "Menu|20" "SoccerMenu|20" "Match|345" "Training|120" "Soccer1|330" "Penalty-cx|200"
  "Tournament-cx|120" "Menu-cx|60" "Config-cx|30" "Shop-cx|30" "ShopFormation-cx|30"
  "ShopTeam-cx|30" "BuyCoinPack-cx|30" "Race|150" "Course|120" "FreePlay|130" "Harbour|60"
  "PhysicsDemo|30" "Demo|10"
)
# The mini-games, from the game's catalogue.
while read -r scene; do scenes+=("$scene|120"); done < <("$game" --list-minigames)
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
for entry in "${scenes[@]}"; do
  IFS='|' read -r scene secs <<<"$entry"
  for seed in $(seq 1 "$seeds"); do
    for mode in auto idle; do echo "$scene $secs $seed $mode"; done
  done
done | xargs -P "${JOBS:-$(nproc)}" -n 4 bash -c '
  flag=(); [ "$3" = auto ] && flag=(--autoplay)
  line="$("'"$game"'" --headless --scene "$0" --seconds "$1" --seed "$2" --prefs :memory: "${flag[@]}" 2>/dev/null || true)"
  printf "%s %s %s\t%s\n" "$0" "$2" "$3" "$line" >"'"$tmp"'/$0-$2-$3"'
cat "$tmp"/* | sort >"$out"
echo "summary-lines: $(wc -l <"$out") runs in $out"
