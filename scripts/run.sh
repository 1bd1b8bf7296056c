#!/usr/bin/env bash
# The run command: installs what is missing, builds and stages the program folder (with the device
# simulator as Hidbase.dll), then starts Tessel under Wine. Without a display it runs under Xvfb,
# saves a screenshot and says where.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
"$root/scripts/deps.sh"
BUILD_DIR=$build "$root/scripts/build.sh" stage
source "$root/scripts/wine-env.sh"
had_display=${DISPLAY:-}
wine_env_up
export TESSEL_DEVSIM_STATE="${TESSEL_DEVSIM_STATE:-$build/devsim-state}"
mkdir -p "$TESSEL_DEVSIM_STATE"
cd "$build/bin"
if [ -n "$had_display" ]; then
    wine Tessel.exe
else
    wine Tessel.exe </dev/null >/dev/null 2>&1 &
    app=$!
    sleep "${TESSEL_SHOT_DELAY:-8}"
    shot="$build/tessel-screenshot.png"
    import -display "$DISPLAY" -window root "$shot"
    echo "No display: Tessel ran under Xvfb. Screenshot: $shot"
    kill "$app" 2>/dev/null || true
fi
