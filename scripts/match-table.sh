#!/usr/bin/env bash
# The 11-a-side seed table: autoplayed matches (`--scene Match --autoplay --seconds 480`, a whole
# 90-clock-minute match) over seeds 1..N at each strength, and per match the restarts, fouls and
# shots that show how often the ball leaves play, with the autoplayer's won/drawn/lost.
#   scripts/match-table.sh [GAME] [SEEDS] [STRENGTHS]
# GAME defaults to build/test/app/game, SEEDS to 10, STRENGTHS to "easy normal hard".
# Needs sqlite3 (a preferences store holding only "SoccerStrength") and jq.
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/test/app/game}"
seeds="${2:-10}"
strengths="${3:-easy normal hard}"
[ -x "$game" ] || { echo "match-table: no game at $game" >&2; exit 2; }
command -v sqlite3 >/dev/null && command -v jq >/dev/null || {
  echo "match-table: needs sqlite3 and jq" >&2
  exit 2
}
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

fmt='%-7s %4s %5s %6s %6s %6s %5s %4s %4s %5s %6s %6s  %s\n'
# shellcheck disable=SC2059
printf "$fmt" strength runs throw corner gk-out gk-sht fouls fk pens c-sh c-ont% h-ont% won/drawn/lost
for s in $strengths; do
  case "$s" in easy) v=0 ;; normal) v=1 ;; hard) v=2 ;; *) echo "match-table: strength $s?" >&2; exit 2 ;; esac
  for seed in $(seq 1 "$seeds"); do
    db="$tmp/$s-$seed.db"
    sqlite3 "$db" "PRAGMA application_id = 1349666353; PRAGMA user_version = 1;
      CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;
      INSERT INTO prefs VALUES('SoccerStrength','int',$v);"
    echo "$seed $db"
  done | xargs -P "${JOBS:-6}" -n 2 bash -c \
    '"'"$game"'" --headless --scene Match --autoplay --seconds 480 --seed "$0" --prefs "$1" 2>/dev/null |
       tail -n 1 >"$1.json"'
  cat "$tmp/$s"-*.db.json | jq -s -r --arg s "$s" '
    map(.last_match) as $m | ($m | length) as $n |
    def avg(f): (($m | map(f) | add) / $n * 10 | round) / 10;
    ($m | map(.shots.computer) | add) as $cs |
    ($m | map(.shots_on_target.computer) | add) as $ct |
    ($m | map(.shots.human) | add) as $hs |
    ($m | map(.shots_on_target.human) | add) as $ht |
    def share(a; b): if b > 0 then (a * 100 / b | round) else 0 end;
    [$s, $n, avg(.restarts.throw_in), avg(.restarts.corner),
     avg((.goal_kicks_from_line.after_shot // 0) + (.goal_kicks_from_line.other // 0)),
     avg(.goal_kicks_from_line.after_shot // 0), avg(.fouls.human + .fouls.computer),
     avg(.restarts.free_kick), avg(.penalties.human + .penalties.computer), avg(.shots.computer),
     share($ct; $cs), share($ht; $hs),
     "\($m | map(select(.score[0] > .score[1])) | length)/\($m | map(select(.score[0] == .score[1])) | length)/\($m | map(select(.score[0] < .score[1])) | length)"]
    | map(tostring) | join(" ")' |
    # shellcheck disable=SC2086
    while read -r line; do printf "$fmt" $line; done
done
echo "per match: throw-ins, corners, goal kicks for a ball over the goal line (gk-sht: of them after a"
echo "wide shot), fouls (both sides), free kicks, penalties, computer shots, the computer's and the"
echo "human side's share of shots on target; won/drawn/lost for the autoplayed (human) side"
