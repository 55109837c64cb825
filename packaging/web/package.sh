#!/usr/bin/env bash
# Builds the calculator's page and leaves it in dist/ as
# zhongbiaofei-<version>-web.html: one file to open from a disk or to put on
# any web server as it is.
# usage: packaging/web/package.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
version=$(scripts/project-version.sh)
page=$(scripts/build-web.sh)
mkdir -p dist
cp "$page" "dist/zhongbiaofei-$version-web.html"
scripts/record-checksums.sh dist "dist/zhongbiaofei-$version-web.html"
echo "dist/zhongbiaofei-$version-web.html"
