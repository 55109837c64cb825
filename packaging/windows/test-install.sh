#!/usr/bin/env bash
# Installs the Windows setup program as a new user would, under wine in a
# fresh prefix, and takes it away again: its DPI awareness;
# its licence and third-party notices, which name every library of the
# programs' links and the installer's stub; its pages gone
# through as a user does (the licence page's button, the finish page's run
# through the shell); a silent install; its files, its
# Start-menu shortcut and its uninstall key; the installed command line and
# window at work (the window driven by the window test's driver); a newer
# version over it, and the older one refused over the newer; a silent
# uninstall through its QuietUninstallString, after which nothing of it is
# left; and no install at all on a Windows older than 7 SP1. Then the zip,
# unpacked, and its programs; and an update that /D sends to another folder,
# with the same licence file as the zip's. Every step is bounded.
# usage: test-install.sh WINDOW_TEST.exe   (after ./package.sh windows)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/ensure-packages.sh
source scripts/xvfb.sh
ensure_packages unzip xvfb xdotool "${WINDOWS_PACKAGES[@]}"
window_test=$(realpath "$1")
version=$(scripts/project-version.sh)
setup=dist/zhongbiaofei-$version-windows-x86_64-setup.exe
zip=dist/zhongbiaofei-$version-windows-x86_64.zip
[ -f "$setup" ] && [ -f "$zip" ] || { echo "FAIL: no $setup or $zip: run ./package.sh windows" >&2; exit 1; }

work=$(mktemp -d)
prefix=$work/prefix
# The wine runner in this prefix, as a program of its own for the window test.
cat >"$work/wine-run" <<RUN
#!/bin/sh
exec '$PWD/scripts/wine-run.sh' '$prefix' "\$@"
RUN
chmod +x "$work/wine-run"
run() { ZHONGBIAOFEI_WINE_TIMEOUT=120 "$work/wine-run" "$@"; }
trap 'run --stop; stop_xvfb; rm -rf "$work"' EXIT

folder="$prefix/drive_c/Program Files/Zhongbiaofei"
shortcut="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/中标服务费计算.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zhongbiaofei'
# The uninstall key's values as "name"=value lines in UTF-8, or nothing.
key_values() {
    rm -f "$work/key.reg"
    run reg export "$key" "Z:${work//\//\\}\\key.reg" /reg:64 >/dev/null 2>&1 || true
    [ -f "$work/key.reg" ] && iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r' | grep '^"' || true
}
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== refused on Windows Vista, as on any Windows before 7 SP1"
windows_version=$(run winecfg /v | tr -d '\r')
run winecfg /v vista
status=0
run "$setup" /S || status=$?
[ "$status" -eq 1 ] || fail "the setup program on Vista exited with $status, not 1"
[ ! -e "$folder" ] || fail "the setup program on Vista installed into $folder"
echo "refused, exit status 1, nothing installed"
run winecfg /v "$windows_version"

echo "== the setup program DPI-aware, its pages sharp at every scaling"
wrestool -x --raw -t 24 "$setup" >"$work/setup.manifest"
python3 - "$work/setup.manifest" <<'PY' || fail "the setup program does not declare itself DPI-aware"
import sys
import xml.etree.ElementTree as ET
aware = ET.parse(sys.argv[1]).getroot().iter('{http://schemas.microsoft.com/SMI/2005/WindowsSettings}dpiAware')
assert [e.text for e in aware] == ['true']
PY
echo "dpiAware: true"

echo "== its pages as a user goes through them: the licence's button, the finish page's run"
ZHONGBIAOFEI_SETUP="Z:$(realpath "$setup" | tr / '\\')" GTEST_FILTER='SetupPages.*' \
    tests/windows/window_test.sh "$work/wine-run" "$window_test" \
    'C:\Program Files\Zhongbiaofei\zhongbiaofei.exe' "$PWD/tests/scenarios.tsv" \
    'C:\Program Files\Zhongbiaofei\zhongbiaofei-calc.exe' >"$work/setup-pages.log" 2>&1 ||
    { cat "$work/setup-pages.log" >&2; fail "the setup program's pages"; }
grep -q '\[  PASSED  \] 1 test' "$work/setup-pages.log" ||
    { cat "$work/setup-pages.log" >&2; fail "the setup program's pages were not tested"; }
echo "licence page and finish page as expected"

echo "== a silent install of $(basename "$setup")"
run "$setup" /S
for file in zhongbiaofei.exe zhongbiaofei-calc.exe LICENSE.txt THIRD-PARTY-NOTICES.txt uninstall.exe; do
    [ -f "$folder/$file" ] || fail "no $file in $folder"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
# The licence and the notices as Notepad and the licence page read them.
for file in LICENSE.txt THIRD-PARTY-NOTICES.txt; do
    grep -q $'\r$' "$folder/$file" || fail "the installed $file does not end its lines in CR LF"
    head -c 3 "$folder/$file" | cmp -s - <(printf '\xEF\xBB\xBF') || fail "the installed $file has no byte-order mark"
done
grep -qF "版权所有 2026 中标服务费计算开发者。" "$folder/LICENSE.txt" && grep -qF "Copyright 2026 The zhongbiaofei developers." "$folder/LICENSE.txt" ||
    fail "the installed LICENSE.txt is not in Chinese and English"
# The installation's notices name every library of both programs' links, and
# the installer's stub that its uninstaller is made of.
python3 packaging/notices/third_party_notices.py - --ours build-package-windows \
    --link-map build-package-windows/zhongbiaofei.exe.map --link-map build-package-windows/zhongbiaofei-calc.exe.map \
    --carried /usr/share/nsis/Stubs/lzma_solid-amd64-unicode --carried /usr/share/nsis/Plugins/amd64-unicode/System.dll \
    --verify "$folder/THIRD-PARTY-NOTICES.txt"
echo "installed: $(cd "$folder" && echo *)"
echo "shortcut: ${shortcut#"$prefix/"}"
values=$(key_values)
echo "$values"
for name in DisplayName DisplayVersion Publisher DisplayIcon InstallLocation UninstallString \
    QuietUninstallString EstimatedSize NoModify NoRepair; do
    grep -q "^\"$name\"=" <<<"$values" || fail "the uninstall key has no $name"
done
grep -qx '"DisplayName"="中标服务费计算"' <<<"$values" || fail "DisplayName"
grep -qx "\"DisplayVersion\"=\"$version\"" <<<"$values" || fail "DisplayVersion"

echo "== the installed programs"
fee=$(run 'C:\Program Files\Zhongbiaofei\zhongbiaofei-calc.exe' 500)
echo "zhongbiaofei-calc.exe 500: $fee"
[ "$fee" = 5.9 ] || fail "expected 5.9"
GTEST_FILTER=Window.EveryScenarioOfTheTable tests/windows/window_test.sh "$work/wine-run" "$window_test" \
    'C:\Program Files\Zhongbiaofei\zhongbiaofei.exe' "$PWD/tests/scenarios.tsv" \
    'C:\Program Files\Zhongbiaofei\zhongbiaofei-calc.exe' >"$work/window.log" 2>&1 ||
    { cat "$work/window.log" >&2; fail "the installed window"; }
echo "the installed window: every scenario of the table calculated"

next="${version}.1"
ZHONGBIAOFEI_DIST="$work/next" packaging/windows/package.sh "$next" >/dev/null
next_setup=$work/next/zhongbiaofei-$next-windows-x86_64-setup.exe

echo "== while the window runs"
# A server of the display the window is shown on.
run --stop
start_xvfb "$work"
run start /unix "$folder/zhongbiaofei.exe"
for _ in $(seq 60); do
    xdotool search --name '^中标服务费计算程序$' >/dev/null 2>&1 && break
    sleep 1
done
xdotool search --name '^中标服务费计算程序$' >/dev/null || fail "the installed window did not start"
# Silent, the answer to "close it first" is Cancel: nothing changes.
run "$next_setup" /S || true
key_values | grep -qx "\"DisplayVersion\"=\"$version\"" || fail "$next went over the running program"
run 'C:\Program Files\Zhongbiaofei\uninstall.exe' /S || true
sleep 5
[ -f "$folder/zhongbiaofei.exe" ] && [ -n "$(key_values)" ] || fail "uninstalled while it ran"
echo "the setup program and the uninstaller, asked to close it first, left it as it was"
run --stop
stop_xvfb

echo "== a newer version over it, then the older one again"
run "$next_setup" /S
key_values | grep -qx "\"DisplayVersion\"=\"$next\"" || fail "$next did not replace $version"
[ -f "$folder/zhongbiaofei.exe" ] || fail "the window went with the update"
echo "installed over it: $next"
run "$setup" /S || true
key_values | grep -qx "\"DisplayVersion\"=\"$next\"" || fail "$version went over $next unasked"
echo "$version over $next: refused when silent (a user is asked)"

echo "== a silent uninstall"
quiet=$(key_values | sed -n 's/^"QuietUninstallString"="\(.*\)"$/\1/p' | sed 's/\\\\/\\/g; s/\\"/"/g')
echo "QuietUninstallString: $quiet"
[ "$quiet" = '"C:\Program Files\Zhongbiaofei\uninstall.exe" /S' ] || fail "QuietUninstallString"
run 'C:\Program Files\Zhongbiaofei\uninstall.exe' /S
# The uninstaller returns at once and goes on in a copy of itself.
for _ in $(seq 60); do
    [ ! -e "$folder" ] && [ -z "$(key_values)" ] && break
    sleep 1
done
[ ! -e "$folder" ] || fail "$folder is left"
[ ! -e "$shortcut" ] || fail "the shortcut is left"
[ -z "$(key_values)" ] || fail "the uninstall key is left"
echo "nothing left: no folder, no shortcut, no key"

echo "== the zip"
mkdir "$work/unzipped"
unzip -q "$zip" -d "$work/unzipped"
ls "$work/unzipped"
fee=$(run "$work/unzipped/zhongbiaofei-calc.exe" 500)
echo "zhongbiaofei-calc.exe 500 from the zip: $fee"
[ "$fee" = 5.9 ] || fail "expected 5.9"
GTEST_FILTER=Window.StartsWithThePriceFocusedAndSelected tests/windows/window_test.sh "$work/wine-run" \
    "$window_test" "$work/unzipped/zhongbiaofei.exe" "$PWD/tests/scenarios.tsv" \
    "$work/unzipped/zhongbiaofei-calc.exe" >"$work/window.log" 2>&1 ||
    { cat "$work/window.log" >&2; fail "the window from the zip"; }
echo "the window from the zip starts, its price box focused"
head -c 3 "$work/unzipped/README.txt" | cmp -s - <(printf '\xEF\xBB\xBF') || fail "README.txt has no byte-order mark"
python3 packaging/notices/third_party_notices.py - --ours build-package-windows \
    --link-map build-package-windows/zhongbiaofei.exe.map --link-map build-package-windows/zhongbiaofei-calc.exe.map \
    --verify "$work/unzipped/THIRD-PARTY-NOTICES.txt"
grep -q $'\r$' "$work/unzipped/README.txt" || fail "README.txt does not end its lines in CR LF"
echo "== an update with /D goes where /D says"
run "$setup" /S
run "$next_setup" /S '/D=C:\Elsewhere'
[ -f "$prefix/drive_c/Elsewhere/zhongbiaofei.exe" ] || fail "/D did not choose the folder of the update"
key_values | grep -qxF '"InstallLocation"="C:\\Elsewhere"' || fail "the uninstall key does not name C:\Elsewhere"
echo "the update went to C:\Elsewhere, as /D said"
cmp -s "$prefix/drive_c/Elsewhere/LICENSE.txt" "$work/unzipped/LICENSE.txt" ||
    fail "the setup program and the zip carry different licence files"

echo "PASS: the setup program and the zip of $version"
