#!/usr/bin/env bash
# The resources of zhongbiaofei.exe, read with icoutils: the icon "MAINICON"
# in Chinese (PRC), 2052, one 48 x 48 image in 256 colours; a manifest that
# declares Windows 7, 8, 8.1 and 10/11 and asks for no common controls; and no
# version resource (the classic look); and in its manifest and that of every
# other program given, GDI scaling and no DPI awareness.
# usage: resources_test.sh PROGRAM.exe [OTHER_PROGRAM.exe ...]
set -euo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
listing=$(wrestool --list "$program")
echo "$listing"
grep -q -- "--type=14 --name='MAINICON' --language=2052 " <<<"$listing" || fail "no icon group MAINICON in language 2052"
[ "$(grep -c -- '--type=3 ' <<<"$listing")" = 1 ] || fail "not one icon image"
grep -q -- "--type=3 .*--language=2052 " <<<"$listing" || fail "the icon image is not in language 2052"
! grep -q -- "--type=16 " <<<"$listing" || fail "a version resource"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# check_manifest PROGRAM: one manifest, of Windows 7 to 11, without common
# controls, not DPI-aware and asking for GDI scaling in its asm.v3
# application's windowsSettings.
check_manifest() {
    local program=$1 manifest
    manifest=$work/$(basename "$program").manifest
    [ "$(wrestool --list "$program" | grep -c -- "--type=24 --name=1 ")" = 1 ] ||
        fail "$program: not one manifest"
    wrestool --extract --raw --type=24 --name=1 "$program" >"$manifest"
    python3 - "$manifest" <<'PY' || fail "$program: its manifest's settings"
import sys
import xml.etree.ElementTree as ET
asm1 = '{urn:schemas-microsoft-com:asm.v1}'
asm3 = '{urn:schemas-microsoft-com:asm.v3}'
compatibility = '{urn:schemas-microsoft-com:compatibility.v1}'
settings2017 = '{http://schemas.microsoft.com/SMI/2017/WindowsSettings}'
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == asm1 + 'assembly', root.tag
ids = {e.get('Id') for e in root.iter(compatibility + 'supportedOS')}
for windows in ('35138b9a-5d96-4fbd-8e2d-a2440225f93a', '4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38',
                '1f676c76-80e1-4239-95bb-83d0f6d0da78', '8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a'):
    assert '{' + windows + '}' in ids, 'lacks {%s}' % windows
assert 'Microsoft.Windows.Common-Controls' not in open(sys.argv[1]).read(), 'common controls'
scaling = root.findall(asm3 + 'application/' + asm3 + 'windowsSettings/' + settings2017 + 'gdiScaling')
assert [e.text for e in scaling] == ['true'], 'gdiScaling: %r' % scaling
assert not any(e.tag.endswith('}dpiAware') or e.tag.endswith('}dpiAwareness')
               for e in root.iter()), 'declares itself DPI-aware'
PY
}
for each in "$@"; do
    check_manifest "$each"
done
wrestool --extract --type=14 --name=MAINICON "$program" >"$work/main.ico"
images=$(icotool --list "$work/main.ico")
echo "$images"
[ "$images" = "--icon --index=1 --width=48 --height=48 --bit-depth=8 --palette-size=256" ] ||
    fail "MAINICON is not one 48 x 48 image in 256 colours"
echo "MAINICON: 48 x 48, 256 colours, language 2052; a manifest of Windows 7 to 11 without" \
    "common controls, with GDI scaling, in $*; no version resource"
