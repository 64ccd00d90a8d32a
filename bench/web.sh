#!/usr/bin/env bash
# The browser build's download sizes and speed in headless Chromium (software WebGL), one line:
#   web wasm_mb= js_mb= data_mb= gz_total_mb= first_frame_s= menu_fps= match_fps= soccer1_fps=
# Sizes of what the page loads from build/web/ (gz: each file gzip -9, added up); first_frame_s: from the page's start to
# the first drawn hub frame (median of 3 loads); fps: frames a second at 1280x720 over 4 seconds,
# after 2 seconds to settle. Builds build/web/ first unless WEB_BENCH_NOBUILD=1.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
[ "${WEB_BENCH_NOBUILD:-}" = 1 ] || scripts/build-web.sh >/dev/null
[ -d tests/web/node_modules/puppeteer-core ] || (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
site=build/web
# What a page served by web/serve.py downloads: the page's files and the build with threads
# (game-mt.*) where there is one, else the build without.
game=game
[ -f "$site/game-mt.wasm" ] && game=game-mt
mb() { awk -v b="$1" 'BEGIN { printf "%.2f", b / 1048576 }'; }
size() { stat -c %s "$1"; }
gz=0
for f in "$site"/index.html "$site"/manifest.webmanifest "$site"/sw.js "$site"/icon.svg "$site/$game".*; do
  gz=$((gz + $(gzip -9 -c "$f" | wc -c)))
done
speed=$(node bench/web-speed.mjs)
echo "web wasm_mb=$(mb "$(size $site/$game.wasm)") js_mb=$(mb "$(size $site/$game.js)") data_mb=$(mb "$(size $site/$game.data)") gz_total_mb=$(mb $gz) $speed"
