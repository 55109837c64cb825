#!/usr/bin/env bash
# Builds the Debian packages zhongbiaofei (the window) and zhongbiaofei-calc
# (the command line) from a clean copy of the sources, checks them with
# lintian, and leaves the .deb files (and, for amd64, the source package and
# the .changes) in dist/. Installs the build dependencies it lacks first.
# Called by ./package.sh amd64 and ./package.sh arm64.
# usage: packaging/debian/package.sh [amd64|arm64]
#   arm64 cross-builds with Debian's multiarch libraries (binaries only).
set -euo pipefail
cd "$(dirname "$0")/../.."
arch=${1:-amd64}
case "$arch" in
amd64 | arm64) ;;
*) echo "usage: $0 [amd64|arm64]" >&2; exit 64 ;;
esac
source scripts/ensure-packages.sh
source scripts/copy-sources.sh

version=$(scripts/project-version.sh)
ensure_packages "${DEBIAN_PACKAGES[@]}"
if [ "$arch" = arm64 ]; then
    ensure_foreign_architecture arm64
    ensure_packages "${DEBIAN_ARM64_PACKAGES[@]}"
else
    ensure_packages "${DEBIAN_AMD64_PACKAGES[@]}"
fi

# The sources as they are in the work tree, without build folders; the
# staging folder and anything unpacked go, whatever happens.
staging=$PWD/dist/staging
unpacked=
trap 'rm -rf "$staging" ${unpacked:+"$unpacked"}' EXIT
rm -rf "$staging"
copy_sources "$staging/zhongbiaofei-$version"

cd "$staging/zhongbiaofei-$version"
if [ "$arch" = arm64 ]; then
    # The window needs Qt's arm64 development files beside the host's tools;
    # the command line alone builds with the profile that leaves the window out.
    profiles=()
    if ! dpkg-checkbuilddeps -a arm64 >/dev/null 2>&1; then
        profiles=(-Ppkg.zhongbiaofei.nogui)
        echo "Building zhongbiaofei-calc alone for arm64 (profile pkg.zhongbiaofei.nogui)"
    fi
    dpkg-buildpackage -us -uc -b -a arm64 "${profiles[@]}"
else
    dpkg-buildpackage -us -uc
fi
cd ../..
made=()
for file in staging/*.deb staging/*.changes staging/*.buildinfo staging/*.dsc staging/*.tar.*; do
    [ -e "$file" ] || continue
    mv "$file" .
    made+=("${file#staging/}")
done
../scripts/record-checksums.sh . "${made[@]}"
changes=$(ls -t ./*"_${version}_${arch}.changes" | sed -n 1p)
echo "== lintian"
lintian --fail-on error,warning --tag-display-limit 0 "$changes"
if [ "$arch" = arm64 ]; then
    # Not installable here (a foreign-architecture system needs binfmt_misc):
    # unpacked, the command line runs under qemu with Debian's ARM64 libraries.
    unpacked=$(mktemp -d)
    dpkg-deb -x "zhongbiaofei-calc_${version}_arm64.deb" "$unpacked"
    fee=$(qemu-aarch64 -L /usr/aarch64-linux-gnu "$unpacked/usr/bin/zhongbiaofei-calc" 500)
    echo "zhongbiaofei-calc 500 from the ARM64 package under qemu: $fee"
    [ "$fee" = "5.9" ] || { echo "FAIL: expected 5.9" >&2; exit 1; }
fi
echo "Packages in $(pwd):"
ls -1 ./*"_${version}_"*"${arch}.deb"
