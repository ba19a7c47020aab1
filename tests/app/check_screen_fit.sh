#!/usr/bin/env bash
# The main window on a 1920x1080 screen with a top panel, at the desktop's scales: whole
# on the free area, at the scale asked for where it fits and at a smaller one where not.
#   tests/app/check_screen_fit.sh SCREEN_FIT_PROBE
set -euo pipefail
probe=$1

runtime=$(mktemp -d)
xvfb_pid=""
finish() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap finish EXIT

exec {display_fd}<> <(:)
# -noreset: the panel and the resources set below outlast the clients that set them.
Xvfb -displayfd "$display_fd" -noreset -screen 0 1920x1080x24 -nolisten tcp >"$runtime/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 number <&"$display_fd" || { echo "Xvfb did not start" >&2; cat "$runtime/xvfb.log" >&2; exit 1; }
export DISPLAY=":$number" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb
chmod 700 "$runtime"
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING

failures=0
# panel height, Xft.dpi, QT_SCALE_FACTOR, the scale expected
check() {
    local panel=$1 dpi=$2 factor=$3 expected=$4
    local height=$((1080 - panel))
    xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, $panel, 1920, $height"
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi
"
    local said
    if said=$(env ${factor:+QT_SCALE_FACTOR=$factor} "$probe" 1920 "$height"); then
        case "$said" in
            "scale $expected "*) echo "ok: $said (Xft.dpi $dpi, QT_SCALE_FACTOR ${factor:-unset})" ;;
            *) echo "FAIL: $said, scale $expected expected (Xft.dpi $dpi, QT_SCALE_FACTOR ${factor:-unset})"
               failures=$((failures + 1)) ;;
        esac
    else
        echo "FAIL: $said does not fit (Xft.dpi $dpi, QT_SCALE_FACTOR ${factor:-unset})"
        failures=$((failures + 1))
    fi
}

check 32 96 "" 1
check 32 144 "" 1.5
check 64 192 "" 1.5
check 64 96 2 1.5
check 32 168 "" 1.75
check 64 168 "" 1.5
check 0 96 1.25 1.25
exit "$failures"
