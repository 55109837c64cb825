#!/usr/bin/env bash
# Builds the calculator's page and leaves it in dist/ as
# zhongbiaofei-<version>-web.html: one file to open from a disk or to put on
# any web server as it is; and beside it zhongbiaofei-<version>-web-relink.tar.gz,
# everything needed to make the page again with a modified MPFR, which the
# page links statically (its objects, template and link command, MPFR's and
# mini-gmp's sources with the script that builds them).
# usage: packaging/web/package.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
version=$(scripts/project-version.sh)
page=$(scripts/build-web.sh)
SOURCE_DATE_EPOCH=$(scripts/source-date-epoch.sh)
mkdir -p dist
cp "$page" "dist/zhongbiaofei-$version-web.html"

# The relink download, in a folder of its own.
name=zhongbiaofei-$version-web-relink
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
relink=$staging/$name
mkdir -p "$relink/objects" "$relink/page" "$relink/sources" "$relink/scripts"
sed "s/@VERSION@/$version/" packaging/web/relink/README.txt >"$relink/README.txt"
cp packaging/web/relink/relink.sh "$relink/"
python3 packaging/web/relink_command.py build-web/wasm/web/fee_page.link.txt "$relink/objects" \
    "$relink/link-command.txt"
cp build-web/wasm/web/zhongbiaofei.html.template web/assemble_page.py web/fee_module.js "$relink/page/"
cp build-web/sources/*.dsc build-web/sources/*.tar.* "$relink/sources/"
cp scripts/wasm-libraries.sh scripts/ensure-packages.sh scripts/debian-source.sh "$relink/scripts/"
{
    # The first line, read after em++ has written them all: a reader that
    # stopped early would end em++ with a broken pipe, failing this step.
    NODE_PATH=/usr/share/nodejs em++ --version | sed -n 1p
    echo "Debian package emscripten $(dpkg-query -W -f='${Version}' emscripten)"
} >"$relink/EMSCRIPTEN.txt"
chmod -R u=rwX,go=rX "$relink"
chmod 755 "$relink/relink.sh" "$relink/page/assemble_page.py" "$relink"/scripts/*
tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner --format=gnu \
    -C "$staging" -cf - "$name" | gzip -9n >"dist/$name.tar.gz"

scripts/record-checksums.sh dist "dist/zhongbiaofei-$version-web.html" "dist/$name.tar.gz"
echo "dist/zhongbiaofei-$version-web.html"
echo "dist/$name.tar.gz"
