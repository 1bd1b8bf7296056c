#!/usr/bin/env bash
# The test command: installs what is missing, builds, and runs every test suite through Wine under Xvfb.
# Extra arguments go to ctest (e.g. -R config).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
"$root/scripts/deps.sh"
# The include order of the layers holds before anything is built.
python3 "$root/scripts/check-layers.py"
python3 "$root/scripts/check-layers.py" --self-test
BUILD_DIR=$build "$root/scripts/build.sh" all
BUILD_DIR=$build "$root/scripts/build.sh" $(cd "$build" && ninja -t targets all | grep -o '^test_[A-Za-z_]*\.exe' | sed 's/\.exe$//' | sort -u) KeepDesktop
source "$root/scripts/wine-env.sh"
wine_env_up --xvfb
cd "$build"
status=0
ctest --output-on-failure --timeout 300 "$@" || status=$?
# The shipped skins' contrast, measured on pictures of the real main window (text 4.5:1, controls 3:1). The
# check brings up a Wine server and display of its own, so the suites' ones end first.
wine_env_down
trap - EXIT
BUILD_DIR=$build "$root/scripts/check-contrast.sh" || status=1
exit $status
