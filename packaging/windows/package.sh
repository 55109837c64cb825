#!/usr/bin/env bash
# Builds the Windows programs in release mode with MinGW-w64 and packs them
# into dist/: the setup program zhongbiaofei-VERSION-windows-x86_64-setup.exe
# (NSIS) and the portable zhongbiaofei-VERSION-windows-x86_64.zip. Installs
# what it lacks first. Called by ./package.sh windows.
# usage: packaging/windows/package.sh [VERSION]   (CMake's project version unless given)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/ensure-packages.sh
ensure_packages cmake "${WINDOWS_PACKAGES[@]}" "${WINDOWS_PACKAGING_PACKAGES[@]}"
version=${1:-$(scripts/project-version.sh)}
# With CMake's default generator (Make), as a user without Ninja builds it.
build=build-package-windows
cmake --preset windows-release >/dev/null
cmake --build --preset windows-release -j "$(nproc)" --target zhongbiaofei zhongbiaofei-calc
x86_64-w64-mingw32-strip "$build/zhongbiaofei.exe" "$build/zhongbiaofei-calc.exe"

# dist/, or another folder for a test.
mkdir -p "${ZHONGBIAOFEI_DIST:-dist}"
dist=$(realpath "${ZHONGBIAOFEI_DIST:-dist}")
name=zhongbiaofei-$version-windows-x86_64
# makensis reads paths from the script's folder: every one is absolute.
makensis -V2 -DVERSION="$version" -DAPPLICATION="$PWD/$build/application.nsh" -DWINDOW="$PWD/$build/zhongbiaofei.exe" \
    -DCALC="$PWD/$build/zhongbiaofei-calc.exe" -DLICENSE="$PWD/LICENSE" \
    -DICON="$PWD/$build/windows/generated/zhongbiaofei.ico" -DOUTFILE="$dist/$name-setup.exe" \
    packaging/windows/setup.nsi

# The zip: the two programs, the licence and a short text in Chinese, as
# Windows' Notepad reads it best (UTF-8 with a byte-order mark, CR LF).
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
cp "$build/zhongbiaofei.exe" "$build/zhongbiaofei-calc.exe" "$staging/"
sed 's/$/\r/' LICENSE >"$staging/LICENSE.txt"
{ printf '\xEF\xBB\xBF'; sed -e "s/@VERSION@/$version/" -e 's/$/\r/' packaging/windows/README.txt.in; } \
    >"$staging/README.txt"
rm -f "$dist/$name.zip"
(cd "$staging" && zip -q -X "$dist/$name.zip" zhongbiaofei.exe zhongbiaofei-calc.exe LICENSE.txt README.txt)
ls -l "$dist/$name-setup.exe" "$dist/$name.zip"
