#!/usr/bin/env bash
# Runs Node.js for the page's tests and benchmark: the one that
# scripts/browser/prepare.sh put into scripts/browser/.node where the
# system's is too old for the browser drivers, else the system's.
# usage: scripts/browser/node.sh ARGUMENTS...
set -euo pipefail
for node in "$(dirname "$0")"/.node/node_modules/node-linux-*/bin/node; do
    [ -x "$node" ] && exec "$node" "$@"
done
exec node "$@"
