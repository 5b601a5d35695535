#!/bin/sh
# Builds the browser edition (build-web.sh) and tests it: tervex.mjs against
# the native tervex-size named by the first argument (default
# build/bin/tervex-size), and the page in Debian's headless chromium through
# playwright-core, pinned in web/package-lock.json (npm installs it from the
# registry; it downloads no browser). Installs chromium and npm from Debian
# where they are missing.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
native="${1:-$root/build/bin/tervex-size}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

"$root/scripts/build-web.sh"

missing=""
command -v chromium >/dev/null 2>&1 || missing="$missing chromium"
command -v npm >/dev/null 2>&1 || missing="$missing npm"
if [ -n "$missing" ]; then
    echo "Installing Debian packages:$missing"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
fi

cd "$root/web"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
TERVEX_SIZE="$native" TERVEX_SITE="$root/build-web/site" node --test tests/
