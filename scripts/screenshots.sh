#!/usr/bin/env bash
# Pictures for a reviewer: the main window on each device page and with an open tab, every page in both
# skins in English and German (page-<name>-<skin>-<language>.png), the lighting pages of the other mouse
# families (lighting-mouse-2zone-*, lighting-mouse-5effect-*), the progress window
# of an apply, the notice of the mouse's DPI button, the settings dialog, the macro and bullet editors with
# the new-bullet window in every look (macro-editor-<skin>-<language>.png ...), the key page's function menu
# and dialogs (dialog-*.png), the keyboard key picker's four groups and the marks of changes not yet
# written with a device entry's tooltip (marks-*.png), taken under Xvfb with the device simulator from the shipped configuration. The PNGs land in
# $BUILD_DIR/screenshots (nothing is committed). Usage: BUILD_DIR=build-mine scripts/screenshots.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
BUILD_DIR=$build "$root/scripts/build.sh" test_windows KeepDesktop
source "$root/scripts/wine-env.sh"
wine_env_up --xvfb
out="$build/screenshots"
rm -rf "$out"
mkdir -p "$out"
cd "$build/bin"
TESSEL_SCREENSHOT_DIR=$(winepath -w "$out") wine test_windows.exe --gtest_also_run_disabled_tests \
    --gtest_filter="${TESSEL_SCREENSHOT_FILTER:-*DISABLED_*Screenshot*}" </dev/null
echo "Screenshots in $out:"
ls "$out"
# The real program in Chinese and at 150 % and 200 % display scaling.
BUILD_DIR=$build "$root/scripts/program-shots.sh" "$out"
