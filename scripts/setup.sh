#!/bin/sh
# Installs the missing Debian packages listed in debian-packages.txt and the
# German and Turkish locales the tests use, then configures and builds the
# project into the build folder named by its first argument. Run by run.sh
# (build-run/) and test.sh (build/); its further arguments go to the configure step.
set -eu

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
shift
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

missing=""
for package in $(grep -v '^#' "$root/scripts/debian-packages.txt"); do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
if [ -n "$missing" ]; then
    echo "Installing Debian packages:$missing"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
fi

# The window is tested under German regional settings too (decimal comma);
# unit scheme names under Turkish ones, where "I" is not the capital of "i".
for name in de_DE tr_TR; do
    if ! locale -a 2>/dev/null | grep -qix "$name.utf-\{0,1\}8"; then
        echo "Generating the $name.UTF-8 locale"
        $sudo localedef -i "$name" -f UTF-8 "$name.UTF-8"
    fi
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build "$build"
