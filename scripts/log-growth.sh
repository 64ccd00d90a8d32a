#!/usr/bin/env bash
# Log growth of every scene left alone (no input, no autoplayer): each scene runs headless for a
# short and a long stretch of game time, and the bytes it logged between the two, per game-minute,
# are its steady growth (the start-up lines count once). Prints one row per scene and exits 1 if
# any grows by more than LIMIT bytes a game-minute.
#   scripts/log-growth.sh [SHORT_S LONG_S [GAME [LIMIT]]]   (defaults 300 1800 build/release/app/game 200)
set -euo pipefail
cd "$(dirname "$0")/.."
short="${1:-300}" long="${2:-1800}" game="${3:-build/release/app/game}" limit="${4:-200}"
[ -x "$game" ] || { echo "log-growth: no game at $game" >&2; exit 2; }
jobs="${LOG_GROWTH_JOBS:-6}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# The scene list as the game gives it for an unknown name.
scenes="$("$game" --headless --scene '?' --frames 1 2>&1 | sed -n 's/.*(known: \(.*\))$/\1/p' | head -1 || true)"
[ -n "$scenes" ] || { echo "log-growth: could not read the scene list" >&2; exit 2; }

run_one() { # scene seconds
  "$game" --headless --scene "$1" --seconds "$2" --seed 1 --prefs :memory: >"$out/$1-$2.line" 2>"$out/$1-$2.err" || true
}
export -f run_one
export game out
for s in $scenes; do printf '%s %s\n%s %s\n' "$s" "$short" "$s" "$long"; done |
  xargs -P "$jobs" -n 2 bash -c 'run_one "$0" "$1"'

failed=0
printf '%-18s %10s %10s %12s %14s\n' scene "B@${short}s" "B@${long}s" "B/game-min" "24h-projected"
for s in $scenes; do
  a=$(wc -c <"$out/$s-$short.err") b=$(wc -c <"$out/$s-$long.err")
  per=$(( (b - a) * 60 / (long - short) ))
  printf '%-18s %10d %10d %12d %14d\n' "$s" "$a" "$b" "$per" $(( b + per * (1440 - long / 60) ))
  [ "$per" -le "$limit" ] || failed=1
done
exit "$failed"
