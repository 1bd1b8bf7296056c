#!/usr/bin/env bash
# Shoots the main window in both shipped skins (the windows suite's contrast pictures, into
# $BUILD_DIR/contrast) and measures text and control contrast in their named regions
# (scripts/check-contrast.py). Usage: BUILD_DIR=build-mine scripts/check-contrast.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
BUILD_DIR=$build "$root/scripts/build.sh" test_windows KeepDesktop
source "$root/scripts/wine-env.sh"
wine_env_up --xvfb
out="$build/contrast"
rm -rf "$out"
mkdir -p "$out"
(cd "$build/bin" && TESSEL_SCREENSHOT_DIR=$(winepath -w "$out") wine test_windows.exe \
    --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_ContrastShots*' </dev/null >"$out/shots.log" 2>&1) ||
    { cat "$out/shots.log"; exit 1; }
python3 "$root/scripts/check-contrast.py" "$out"
