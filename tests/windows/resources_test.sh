#!/usr/bin/env bash
# The resources of zhongbiaofei.exe, read with icoutils: the icon "MAINICON"
# in Chinese (PRC), 2052, one 48 x 48 image in 256 colours, and no manifest
# and no version resource (the classic look).
# usage: resources_test.sh PROGRAM.exe
set -euo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
listing=$(wrestool --list "$program")
echo "$listing"
grep -q -- "--type=14 --name='MAINICON' --language=2052 " <<<"$listing" || fail "no icon group MAINICON in language 2052"
[ "$(grep -c -- '--type=3 ' <<<"$listing")" = 1 ] || fail "not one icon image"
grep -q -- "--type=3 .*--language=2052 " <<<"$listing" || fail "the icon image is not in language 2052"
! grep -q -- "--type=24 " <<<"$listing" || fail "a manifest"
! grep -q -- "--type=16 " <<<"$listing" || fail "a version resource"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
wrestool --extract --type=14 --name=MAINICON "$program" >"$work/main.ico"
images=$(icotool --list "$work/main.ico")
echo "$images"
[ "$images" = "--icon --index=1 --width=48 --height=48 --bit-depth=8 --palette-size=256" ] ||
    fail "MAINICON is not one 48 x 48 image in 256 colours"
echo "MAINICON: 48 x 48, 256 colours, language 2052; no manifest, no version resource"
