# Sourced by the run and test scripts: a Wine prefix of our own under the build folder, a persistent
# wineserver, and an X display (the user's, or Xvfb when there is none or when asked for one).
# Call wine_env_up [--xvfb]; wine_env_down runs on exit.

wine_env_up() {
    local want_xvfb=0
    [ "${1:-}" = "--xvfb" ] && want_xvfb=1
    export WINEPREFIX="${WINEPREFIX:-$build/wineprefix}"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEARCH=win64
    _xvfb_pid=""
    _keeper_pid=""
    trap wine_env_down EXIT
    if [ "$want_xvfb" = 1 ] || [ -z "${DISPLAY:-}" ]; then
        local fd_file
        fd_file=$(mktemp)
        Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp >"$fd_file" 2>/dev/null &
        _xvfb_pid=$!
        for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.05; done
        export DISPLAY=":$(head -1 "$fd_file")"
        rm -f "$fd_file"
    fi
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Creating the Wine prefix in $WINEPREFIX (once)"
        mkdir -p "$WINEPREFIX"
        wineboot -i </dev/null >/dev/null 2>&1 || true
        wineserver -w
        # Without a window manager, unmanaged windows close and hide without a 2 s wait.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1 || true
        mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
        cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
        wineserver -w
    fi
    wine_link_cjk_font
    wineserver -p
    wine cmd /c exit </dev/null >/dev/null 2>&1 || true
    if [ -x "$build/bin/KeepDesktop.exe" ]; then
        wine "$build/bin/KeepDesktop.exe" </dev/null >/dev/null 2>&1 &
        _keeper_pid=$!
    fi
}

# Windows links its dialog faces (Tahoma, Microsoft Sans Serif, behind "MS Shell Dlg") to its Chinese,
# Japanese and Korean faces, so texts in those scripts render in every control; Wine's own links name
# Windows font files that a Debian prefix lacks. The Chinese face of fonts-wqy-microhei goes first in
# the list, once per prefix.
wine_link_cjk_font() {
    [ -f "$WINEPREFIX/.tessel-cjk-link" ] && return 0
    local windows_list='MSGOTHIC.TTC,MS UI Gothic\0MINGLIU.TTC,PMingLiU\0SIMSUN.TTC,SimSun\0GULIM.TTC,Gulim\0YUGOTHM.TTC,Yu Gothic UI\0MSJH.TTC,Microsoft JhengHei UI\0MSYH.TTC,Microsoft YaHei UI\0MALGUN.TTF,Malgun Gothic\0SEGUISYM.TTF,Segoe UI Symbol'
    local face
    for face in Tahoma "Microsoft Sans Serif"; do
        wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v "$face" \
            /t REG_MULTI_SZ /d "wqy-microhei.ttc,WenQuanYi Micro Hei\\0$windows_list" /f </dev/null >/dev/null 2>&1 || return 0
    done
    touch "$WINEPREFIX/.tessel-cjk-link"
    wineserver -w  # the server those commands started ends before the caller starts its own
}

wine_env_down() {
    [ -n "${_keeper_pid:-}" ] && kill "$_keeper_pid" 2>/dev/null
    wineserver -k 2>/dev/null || true
    [ -n "${_xvfb_pid:-}" ] && kill "$_xvfb_pid" 2>/dev/null
    wait 2>/dev/null || true
}
