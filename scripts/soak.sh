#!/usr/bin/env bash
# Soak: N seeds of every mode's headless autoplay, each checked for its exit status, frames with
# a non-finite position, and the state it should end in; prints one table and exits 1 if any
# run failed. Not part of ./test (a full soak takes minutes); CI may run it with a few seeds.
#   scripts/soak.sh N [GAME]     (GAME defaults to build/release/app/game)
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:?usage: scripts/soak.sh N [GAME]}"
game="${2:-build/release/app/game}"
[ -x "$game" ] || { echo "soak: no game at $game (build the release preset first)" >&2; exit 2; }
jobs="${SOAK_JOBS:-6}"

# One line per mode: name | command-line arguments | the scene the run ends in.
# Each new mode adds its headless autoplay here; the mini-games come from the game's catalogue.
modes=(
  "Match|--scene Match --autoplay --seconds 480|SoccerMenu"
  "Training|--scene Training --autoplay --seconds 120|Training"
  "Soccer1|--scene Soccer1 --autoplay --seconds 330|Soccer1"
  "Race|--scene Race --autoplay --seconds 150|Race"
  "FreePlay|--scene FreePlay --autoplay --seconds 130|FreePlay"
  "Harbour|--scene Harbour --autoplay --seconds 60|Harbour"
)
minigames="$("$game" --list-minigames)"
[ -n "$minigames" ] || { echo "soak: $game lists no mini-games" >&2; exit 2; }
while read -r scene; do
  modes+=("$scene|--scene $scene --autoplay --seconds 120|$scene")
done <<<"$minigames"

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

run_one() { # mode-index seed
  local entry="${modes[$1]}" seed="$2"
  IFS='|' read -r name args _ <<<"$entry"
  local rc=0
  # shellcheck disable=SC2086
  "$game" --headless $args --seed "$seed" --prefs :memory: >"$out/$1-$seed.line" 2>/dev/null || rc=$?
  echo "$rc" >"$out/$1-$seed.rc"
}
export -f run_one
export game out
declare -p modes >"$out/modes"

for i in "${!modes[@]}"; do
  for seed in $(seq 1 "$seeds"); do echo "$i $seed"; done
done | xargs -P "$jobs" -n 2 bash -c 'source "$out/modes"; run_one "$0" "$1"'

field() { grep -o "\"$1\":[^,}]*" <<<"$2" | head -1 | cut -d: -f2- | tr -d '"' || true; }

failed=0
printf '%-14s %5s %5s %8s %-14s %-7s %9s  %s\n' mode seed exit frames scene score nonfinite result
for i in "${!modes[@]}"; do
  IFS='|' read -r name _ endScene <<<"${modes[$i]}"
  for seed in $(seq 1 "$seeds"); do
    line="$(cat "$out/$i-$seed.line")"
    rc="$(cat "$out/$i-$seed.rc")"
    scene="$(field scene "$line")"
    frames="$(field frames "$line")"
    score="$(grep -o '"score":\[[0-9]*,[0-9]*\]' <<<"$line" | head -1 | cut -d: -f2 | tr -d '[]' | tr , - || true)"
    # Every "nonfinite_frames" in the line (the match's own, or its "last_match" after the menu).
    nonfinite="$(grep -o '"nonfinite_frames":[0-9]*' <<<"$line" | cut -d: -f2 | awk '{s += $1} END {if (NR) print s}' || true)"
    problems=()
    [ "$rc" = 0 ] || problems+=("exit $rc")
    [ -n "$line" ] || problems+=("no summary")
    [ "$scene" = "$endScene" ] || problems+=("ended in '${scene}', not $endScene")
    [ -n "$nonfinite" ] || problems+=("no nonfinite count")
    [ "${nonfinite:-0}" = 0 ] || problems+=("non-finite frames")
    if grep -qiE '(^|[^a-z])(nan|inf)([^a-z]|$)' <<<"$line"; then problems+=("non-finite number"); fi
    result="ok"
    if [ ${#problems[@]} -gt 0 ]; then result="FAIL: $(IFS=';'; echo "${problems[*]}")"; failed=$((failed + 1)); fi
    printf '%-14s %5s %5s %8s %-14s %-7s %9s  %s\n' "$name" "$seed" "$rc" "${frames:-?}" "${scene:-?}" \
      "${score:-?}" "${nonfinite:-?}" "$result"
  done
done
total=$(( ${#modes[@]} * seeds ))
echo "soak: $((total - failed)) of $total runs ok"
[ "$failed" = 0 ]
