#!/usr/bin/env bash
# For developers: builds one test suite and runs it through Wine under Xvfb, without building the rest.
# Usage: BUILD_DIR=build-mine scripts/dev-test.sh <suite> [gtest arguments...]
#   e.g. scripts/dev-test.sh config --gtest_filter='Sensor*'
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
suite=$1; shift
BUILD_DIR=$build "$root/scripts/build.sh" "test_$suite" KeepDesktop
source "$root/scripts/wine-env.sh"
wine_env_up --xvfb
cd "$build/bin"
wine "test_$suite.exe" "$@"
