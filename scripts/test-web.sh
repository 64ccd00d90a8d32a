#!/usr/bin/env bash
# The browser build's tests: builds build/web/ (scripts/build-web.sh), then drives it in Debian's
# headless Chromium (tests/web, node's test runner with npm's puppeteer-core).
# Installs what is missing (emscripten, chromium, the npm packages).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if ! command -v chromium >/dev/null; then
  echo "Installing: chromium"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq chromium >/dev/null
fi
start=$(date +%s)
scripts/build-web.sh
cd tests/web
[ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error
node --test --test-timeout=600000
echo "web tests: $(($(date +%s) - start)) s (build and browser)"
