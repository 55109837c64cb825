#!/bin/sh
# Prints the project's version from the one place that holds it, CMake's
# project() in CMakeLists.txt; the scripts read it from here.
set -eu
version=$(sed -n 's/^project(zhongbiaofei VERSION \([0-9][0-9.]*\)[ )].*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
[ -n "$version" ] || { echo "$0: no version in CMakeLists.txt's project()" >&2; exit 1; }
echo "$version"
