#!/usr/bin/env bash
# Runs a Windows program under wine in a private prefix, which it makes on
# first use, with one persistent wineserver for all the programs of a test run.
# The program's output goes to files first and is copied out when it has
# ended: wine's helper processes inherit the descriptors they are started
# with, and a pipe that they held open would never close.
# usage: wine-run.sh PREFIX PROGRAM [ARG...]   (the CMake cross-compiling emulator)
#        wine-run.sh PREFIX --stop            (ends the prefix's wineserver and waits for it)
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 PREFIX PROGRAM [ARG...] | PREFIX --stop" >&2; exit 64; }
export WINEPREFIX=$1
shift
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko asked for
# Every wine call is bounded, in seconds.
run_timeout=${ZHONGBIAOFEI_WINE_TIMEOUT:-600}

if [ "$1" = --stop ]; then
    # Ended, and waited for: the next test may start a server on another display.
    if [ -d "$WINEPREFIX" ]; then
        timeout 30 wineserver -k 2>/dev/null || true
        timeout 60 wineserver -w 2>/dev/null || true
    fi
    exit 0
fi

# The prefix, once: Windows' own set-up and the font replacements that give
# "宋体" (SimSun) a Chinese face in system dialogs too.
make_prefix() {
    local log=$WINEPREFIX.log
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    {
        timeout 30 wineserver -p60
        timeout 180 wineboot -i
        local face
        for face in SimSun 宋体; do
            timeout 60 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d 'AR PL UMing CN' /f
        done
        # Marlett draws the caption buttons; wine's other fonts (Tahoma) would
        # take over the system font, which has no Chinese.
        cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
        timeout 60 wineserver -k || true
    } </dev/null >"$log" 2>&1 || { cat "$log" >&2; echo "wine-run.sh: cannot make the prefix $WINEPREFIX" >&2; exit 1; }
    touch "$WINEPREFIX/.made"
}

exec 9>"$WINEPREFIX.lock"
flock 9
[ -f "$WINEPREFIX/.made" ] || make_prefix
# One server for the whole run: a second start while it runs does nothing,
# and it ends by itself a minute after its last program.
timeout 30 wineserver -p60 </dev/null >/dev/null 2>&1 || true
flock -u 9
exec 9>&-

output=$(mktemp -d)
trap 'rm -rf "$output"' EXIT
status=0
timeout "$run_timeout" wine "$@" >"$output/stdout" 2>"$output/stderr" || status=$?
cat "$output/stdout"
cat "$output/stderr" >&2
[ "$status" -ne 124 ] || echo "wine-run.sh: $1 did not end within $run_timeout s and was stopped" >&2
exit "$status"
