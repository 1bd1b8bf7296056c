#!/usr/bin/env bash
# Pictures of the real program as users start it (under Xvfb, the device simulator from the shipped
# configuration): the main window in Chinese in both skins (its characters come from the font fallback,
# not boxes), and in English at 150 % and 200 % display scaling (LogPixels 144 and 192 in a throwaway
# Wine prefix, on a screen large enough for a scaled window). Called by scripts/screenshots.sh; alone:
# Usage: BUILD_DIR=build-mine scripts/program-shots.sh [output folder]   (default: <build>/screenshots)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
out=$(realpath -m "${1:-$build/screenshots}")
BUILD_DIR=$build "$root/scripts/build.sh" stage
source "$root/scripts/wine-env.sh"
wine_env_up --xvfb
mkdir -p "$out"
work=$(mktemp -d)
cd "$build/bin"

# Starts Tessel with its own user data (language and skin chosen in lang.ini), waits for its window,
# saves it as <name>.png and ends it.
shoot() {
    local name=$1 lang=$2 skin=$3 display=$4
    local data="$work/$name"
    mkdir -p "$data/Tessel" "$data/sim"
    printf '[OPT]\r\nLangIndex=%s\r\nSkinsIndex=%s\r\n' "$lang" "$skin" >"$data/Tessel/lang.ini"
    DISPLAY=$display TESSEL_LOCALAPPDATA_DIR=$(winepath -w "$data") TESSEL_DEVSIM_STATE="$data/sim" \
        wine Tessel.exe </dev/null >/dev/null 2>&1 &
    local window=""
    for _ in $(seq 60); do
        window=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null | awk '/"Tessel": \(/ {print $1; exit}')
        [ -n "$window" ] && break
        sleep 0.5
    done
    sleep 3  # the device search and the first paint
    if [ -n "$window" ]; then
        import -display "$display" -window "$window" "$out/$name.png"
        # The whole screen too at a scaled setting: Wine's own tray window shows the scale in effect.
        [ "$display" != "$DISPLAY" ] && import -display "$display" -window root "$out/$name-screen.png"
    else
        import -display "$display" -window root "$out/$name.png"
        echo "$name: the window did not come up; the whole screen is saved"
    fi
    wine taskkill /f /im Tessel.exe </dev/null >/dev/null 2>&1 || true
    sleep 1
}

shoot program-chinese-dark 2 0 "$DISPLAY"
shoot program-chinese-light 2 1 "$DISPLAY"

# Display scaling: a prefix of its own (the shared one keeps 96 dpi) and a large screen.
big_fd=$(mktemp)
Xvfb -displayfd 1 -screen 0 2600x1700x24 -nolisten tcp >"$big_fd" 2>/dev/null &
big_pid=$!
for _ in $(seq 100); do [ -s "$big_fd" ] && break; sleep 0.05; done
big=":$(head -1 "$big_fd")"
shared_prefix=$WINEPREFIX
export WINEPREFIX="$work/prefix"
DISPLAY=$big wineboot -i </dev/null >/dev/null 2>&1 || true
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1 || true
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
wine_link_cjk_font
for dpi in 144 192; do
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f </dev/null >/dev/null 2>&1
    wineserver -k 2>/dev/null || true
    wineserver -w
    shoot "program-english-${dpi}dpi" 0 0 "$big"
done
wineserver -k 2>/dev/null || true
export WINEPREFIX=$shared_prefix
kill "$big_pid" 2>/dev/null || true
rm -rf "$work" "$big_fd"
echo "Program pictures in $out:"
ls "$out" | grep '^program-'
