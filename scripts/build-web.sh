#!/bin/sh
# Builds the browser edition into build-web/site/: the core compiled to
# WebAssembly with Debian's emscripten, tervex.mjs and the static page, a
# folder that any web server can serve as it is. Installs the Debian packages
# it needs (emscripten, and nodejs where no node is on the path).
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${TERVEX_WEB_DIR:-$root/build-web}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

missing=""
command -v emcc >/dev/null 2>&1 || missing="$missing emscripten"
command -v node >/dev/null 2>&1 || missing="$missing nodejs"
command -v ninja >/dev/null 2>&1 || missing="$missing ninja-build"
command -v cmake >/dev/null 2>&1 || missing="$missing cmake"
if [ -n "$missing" ]; then
    echo "Installing Debian packages:$missing"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
fi

# Debian's emscripten runs its JavaScript optimiser with the node on the path,
# which finds Debian's JS modules only when told where they are.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
# Emscripten's own cache is the package's prebuilt one: nothing is fetched.
# ccache, where there is one, keeps a rebuild of an unchanged core short.
launcher=""
if command -v ccache >/dev/null 2>&1; then
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
emcmake cmake -S "$root/web" -B "$out/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE=-O2 $launcher >/dev/null
cmake --build "$out/wasm" -j2

site="$out/site"
rm -rf "$site.new"
mkdir -p "$site.new"
cp "$root"/web/site/* "$out/wasm/tervex-core.js" "$out/wasm/tervex-core.wasm" "$site.new/"
# A new cache for the service worker whenever any file of the site changes.
version=$(cat "$site.new"/* | sha256sum | cut -c1-12)
sed -i "s/@SITE_VERSION@/$version/" "$site.new/sw.js"
rm -rf "$site"
mv "$site.new" "$site"
echo "The site is in $site ($(cat "$site"/* | wc -c) bytes; $(for f in "$site"/*; do gzip -9c "$f"; done | wc -c) with gzip)"
