#!/usr/bin/env bash
# The page's licence obligations, checked on what ./package.sh web left in
# dist/: the relink download makes the page again, alone, in a folder of its
# own (Debian's Emscripten and nothing of the project's tree), byte for byte
# the published page; and the page's notices name every library that its
# module's link took.
# usage: tests/web/relink_test.sh   (after ./package.sh web)
set -euo pipefail
cd "$(dirname "$0")/../.."
version=$(scripts/project-version.sh)
page=$PWD/dist/zhongbiaofei-$version-web.html
download=$PWD/dist/zhongbiaofei-$version-web-relink.tar.gz
[ -f "$page" ] && [ -f "$download" ] || { echo "FAIL: run ./package.sh web first" >&2; exit 1; }

echo "== the page's notices name every library of its module's link"
python3 packaging/notices/third_party_notices.py - --ours build-web/wasm \
    --wasm-trace build-web/wasm/web/fee_page.trace.txt --carried /usr/share/emscripten/src/preamble.js \
    --verify "$page"

echo "== the page made again from $(basename "$download") alone"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tar -xzf "$download" -C "$work"
folder=$work/$(basename "$download" .tar.gz)
# Nothing of this tree or of this shell: a clean environment in the download's folder.
(cd "$folder" && env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$work" timeout 1200 ./relink.sh) \
    >"$work/relink.log" 2>&1 || { tail -n 30 "$work/relink.log" >&2; echo "FAIL: relink.sh" >&2; exit 1; }
if ! cmp "$folder/zhongbiaofei.html" "$page"; then
    echo "FAIL: the relinked page differs from $(basename "$page")" >&2
    exit 1
fi
echo "PASS: the relinked page is $(basename "$page"), byte for byte ($(sha256sum <"$page" | cut -c1-16)...)"
