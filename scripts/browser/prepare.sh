#!/usr/bin/env bash
# Installs what the page's tests and benchmark drive it with: Debian's
# chromium with a Chinese face for the form's texts, npm (which comes with
# nodejs where nodejs is not Debian's own) and the npm packages that
# scripts/browser/package-lock.json pins.
# usage: scripts/browser/prepare.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/ensure-packages.sh
ensure_packages "${BROWSER_PACKAGES[@]}"
command -v npm >/dev/null || ensure_packages npm
timeout 300 npm ci --prefix scripts/browser --no-audit --no-fund
