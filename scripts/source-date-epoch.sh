#!/bin/sh
# Prints the one build time of every artifact: SOURCE_DATE_EPOCH where the
# caller set it, else the time of the last entry of debian/changelog, as
# debhelper takes it, so that a rebuild from the source package (which has no
# git history) gets the same.
set -eu
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "$SOURCE_DATE_EPOCH"
else
    dpkg-parsechangelog -l "$(dirname "$0")/../debian/changelog" -STimestamp
fi
