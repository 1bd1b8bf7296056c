#!/usr/bin/env bash
# Builds the benchmark programs and runs each under Wine (Xvfb), printing their medians.
# Usage: scripts/bench.sh [name...]   (default: every program in bench/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
"$root/scripts/deps.sh"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for f in "$root"/bench/*.cpp; do names+=("$(basename "$f" .cpp)"); done
fi
BUILD_DIR=$build "$root/scripts/build.sh" stage KeepDesktop "${names[@]}"
source "$root/scripts/wine-env.sh"
wine_env_up --xvfb
cd "$build/bin"
for n in "${names[@]}"; do
    echo "== $n"
    wine "$n.exe" </dev/null
done
