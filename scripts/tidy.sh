#!/usr/bin/env bash
# Runs clang-tidy with the root .clang-tidy over the game's sources (not tests or benchmarks),
# using the test build's compile commands. JOBS sets the parallelism (default 6).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/test/compile_commands.json ] || cmake --preset test >/dev/null
mapfile -t files < <(git ls-files '*.cpp' | grep -v -e '^tests/' -e '^bench/' | sed "s|^|$PWD/|")
run-clang-tidy -quiet -p build/test -j "${JOBS:-6}" "${files[@]}"
