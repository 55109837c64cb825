#!/usr/bin/env bash
# Installs what the page's tests and benchmark drive it with: Debian's
# chromium, firefox-esr and WebKitGTK with a Chinese face for the form's texts,
# the locales the tests open the page in (WebKit reads its language from the
# C library's locale), npm (which comes with nodejs where nodejs is not
# Debian's own) and the npm packages that scripts/browser/package-lock.json pins.
# usage: scripts/browser/prepare.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/ensure-packages.sh
ensure_packages "${BROWSER_PACKAGES[@]}"
for locale in de_DE ar_EG; do
    locale -a | grep -qx "$locale.utf8" || as_root localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
done
command -v npm >/dev/null || ensure_packages npm
timeout 300 npm ci --prefix scripts/browser --no-audit --no-fund
