#!/usr/bin/env bash
# Installs what building, running and packaging Tessel needs on Debian/Ubuntu, only when something is
# missing. fonts-wqy-microhei gives Wine a font with Chinese characters (the shipped font has none; the
# program falls back to it the way it falls back to a system font on Windows); nsis makes the installer.
set -euo pipefail
need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for p in g++-mingw-w64-x86-64-posix cmake ninja-build googletest wine wine64 xvfb fonts-wine x11-apps imagemagick librsvg2-bin fonts-dejavu-core python3 \
         fonts-wqy-microhei nsis; do
    have_pkg "$p" || need+=("$p")
done
if ((${#need[@]})); then
    echo "Installing: ${need[*]}"
    SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi
