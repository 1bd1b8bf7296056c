#!/usr/bin/env bash
# The control gallery: builds the skins, the menu library and the gallery program, runs it under Xvfb and
# leaves a screenshot of every skinned control in every state (dark and light skin, debug frames, menus,
# every skinned box) in the output folder for a reviewer to look at.
# Usage: BUILD_DIR=build-mine scripts/gallery.sh [output folder]   (default: <build>/gallery)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
out=$(realpath -m "${1:-$build/gallery}")
"$root/scripts/deps.sh"
BUILD_DIR=$build "$root/scripts/build.sh" stage_assets MenuEx KeepDesktop gallery
source "$root/scripts/wine-env.sh"
wine_env_up --xvfb
mkdir -p "$out"
cd "$build/bin"
wine gallery.exe "$(winepath -w "$out")" </dev/null
echo "Gallery pictures: $out"
