#!/usr/bin/env bash
# Builds what a user downloads and leaves it in dist/: the Debian packages
# (amd64 by default, or cross-built for arm64), the Windows setup program and
# zip, or the calculator's page. Each script installs what it lacks first.
# usage: ./package.sh [amd64|arm64|windows|web]
set -euo pipefail
cd "$(dirname "$0")"
target=${1:-amd64}
case "$target" in
amd64 | arm64) exec packaging/debian/package.sh "$target" ;;
windows) exec packaging/windows/package.sh ;;
web) exec packaging/web/package.sh ;;
*) echo "usage: $0 [amd64|arm64|windows|web]" >&2; exit 64 ;;
esac
