#!/usr/bin/env bash
# The packaging command: installs what is missing (nsis among it), builds the program, and makes the three
# downloads in <build>/package: Tessel-<version>-win64.zip (the program with the real HID library),
# Tessel-<version>-setup.exe (the per-user installer) and Tessel-<version>-demo-win64.zip (the program with
# the device simulator). The zips' file lists are checked against the files the program loads.
# Usage: scripts/package.sh   (BUILD_DIR chooses the build folder, default build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
"$root/scripts/deps.sh"
BUILD_DIR=$build "$root/scripts/build.sh" packages
version=$(sed -n 's/^#define TESSEL_VERSION_TEXT "\(.*\)"$/\1/p' "$build/generated/TesselVersion.h")
echo "Packages of Tessel $version:"
for f in "Tessel-$version-win64.zip" "Tessel-$version-setup.exe" "Tessel-$version-demo-win64.zip"; do
    ls -l "$build/package/$f"
done
