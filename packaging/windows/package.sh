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
# The one build time of every artifact, which strip writes into the programs'
# headers and the files carry into the setup program and the zip.
SOURCE_DATE_EPOCH=$(scripts/source-date-epoch.sh)
export SOURCE_DATE_EPOCH
# With CMake's default generator (Make), as a user without Ninja builds it.
build=build-package-windows
cmake --preset windows-release >/dev/null
cmake --build --preset windows-release -j "$(nproc)" --target zhongbiaofei zhongbiaofei-calc
x86_64-w64-mingw32-strip "$build/zhongbiaofei.exe" "$build/zhongbiaofei-calc.exe"

# dist/, or another folder for a test.
mkdir -p "${ZHONGBIAOFEI_DIST:-dist}"
dist=$(realpath "${ZHONGBIAOFEI_DIST:-dist}")
name=zhongbiaofei-$version-windows-x86_64

# What goes into the setup program and the zip, in a folder of its own, with
# the one build time of every artifact and the same modes whatever the umask:
# both keep the files' times, the zip their modes too. The zip's own text in
# Chinese is as Windows' Notepad reads it best (UTF-8 with a byte-order mark,
# CR LF).
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
cp "$build/zhongbiaofei.exe" "$build/zhongbiaofei-calc.exe" "$staging/"
# One licence for the setup program and the zip, in CR LF for Notepad.
sed 's/$/\r/' LICENSE >"$staging/LICENSE.txt"
{ printf '\xEF\xBB\xBF'; sed -e "s/@VERSION@/$version/" -e 's/$/\r/' packaging/windows/README.txt.in; } \
    >"$staging/README.txt"
chmod 644 "$staging"/*
touch -d "@$SOURCE_DATE_EPOCH" "$staging"/*

# makensis reads paths from the script's folder: every one is absolute.
makensis -V2 -DVERSION="$version" -DAPPLICATION="$PWD/$build/application.nsh" \
    -DWINDOW="$staging/zhongbiaofei.exe" -DCALC="$staging/zhongbiaofei-calc.exe" -DLICENSE="$staging/LICENSE.txt" \
    -DICON="$PWD/$build/windows/generated/zhongbiaofei.ico" -DOUTFILE="$dist/$name-setup.exe" \
    packaging/windows/setup.nsi

# Entries in this order, times in UTC, no owners or other extra fields.
rm -f "$dist/$name.zip"
(cd "$staging" && TZ=UTC zip -q -X -D "$dist/$name.zip" zhongbiaofei.exe zhongbiaofei-calc.exe LICENSE.txt README.txt)
scripts/record-checksums.sh "$dist" "$dist/$name-setup.exe" "$dist/$name.zip"
ls -l "$dist/$name-setup.exe" "$dist/$name.zip"
