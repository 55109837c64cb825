#!/usr/bin/env bash
# Installs the amd64 packages from dist/ on a clean, minimal Debian 12 system
# made with mmdebstrap from the package registry this machine uses, and tries
# them there as a new user would: the command line, its manual page, the
# window (on Qt's offscreen platform) ended by SIGTERM, the desktop entry, the
# metainfo and the icons, an upgrade to a rebuilt version, and a purge that
# leaves no file behind. Every step is bounded in time.
# usage: packaging/debian/test-install.sh        (after ./package.sh amd64)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/ensure-packages.sh
source scripts/machine-apt.sh
source scripts/copy-sources.sh
ensure_packages "${INSTALL_TEST_PACKAGES[@]}" "${DEBIAN_PACKAGES[@]}" "${DEBIAN_AMD64_PACKAGES[@]}"

version=$(scripts/project-version.sh)
upgrade="${version}+upgradetest1"
for package in zhongbiaofei zhongbiaofei-calc; do
    [ -f "dist/${package}_${version}_amd64.deb" ] || { echo "dist/${package}_${version}_amd64.deb is missing: run ./package.sh first" >&2; exit 66; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A second build with a newer version, for the upgrade.
echo "== build ${upgrade} for the upgrade"
copy_sources "$work/upgrade/src"
{
    printf 'zhongbiaofei (%s) bookworm; urgency=medium\n\n  * Rebuilt to test upgrades.\n\n' "$upgrade"
    printf ' -- The zhongbiaofei developers <developers@zhongbiaofei.org>  %s\n\n' "$(date -R)"
    cat debian/changelog
} >"$work/upgrade/src/debian/changelog"
# Its tests ran with the first build.
(cd "$work/upgrade/src" && DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck \
    timeout 900 dpkg-buildpackage -us -uc -b >"$work/upgrade/build.log" 2>&1) ||
    { tail -30 "$work/upgrade/build.log"; exit 1; }

mkdir -p "$work/debs"
cp "dist/zhongbiaofei_${version}_amd64.deb" "dist/zhongbiaofei-calc_${version}_amd64.deb" \
    "$work/upgrade/zhongbiaofei_${upgrade}_amd64.deb" "$work/upgrade/zhongbiaofei-calc_${upgrade}_amd64.deb" \
    "$work/debs/"

# The same sources and the same acquire settings as this machine's apt.
machine_apt

echo "== a minimal Debian 12 system, and the checks inside it"
timeout 1500 mmdebstrap --variant=apt --include=ca-certificates "${apt_options[@]}" \
    --customize-hook="copy-in $work/debs /tmp" \
    --customize-hook="copy-in packaging/debian/check-installed.sh /tmp" \
    --customize-hook="chroot \"\$1\" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin timeout 1200 bash /tmp/check-installed.sh $version $upgrade" \
    bookworm "$work/root.tar" "${apt_sources[@]}"
echo "installed on a clean system: all checks passed"
