#!/usr/bin/env bash
# Installs what is missing, builds, and starts Pontemark on FILE (or on a shipped example).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
JOBS=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$JOBS"
FILE="${1:-examples/round-mild-specified-tw.csv}"
exec build/cli/pontemark-cli run "$FILE"
