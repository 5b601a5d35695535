#!/bin/sh
# Installs the missing Debian packages listed in debian-packages.txt, then
# configures and builds the project into build/. Run by run.sh and test.sh;
# its arguments go to the configure step.
set -eu

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TERVEX_BUILD_DIR:-$root/build}"

missing=""
for package in $(grep -v '^#' "$root/scripts/debian-packages.txt"); do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
if [ -n "$missing" ]; then
    echo "Installing Debian packages:$missing"
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build "$build"
