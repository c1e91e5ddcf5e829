#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: install the Debian packages the build and the tests need
# (only those that are absent), then configure and build in ./build.
set -euo pipefail

RH5_PACKAGES=(
    g++ clang clang-format ccache libclang-rt-14-dev cmake ninja-build pkg-config zlib1g-dev
    libwxgtk3.2-dev libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xfonts-base fonts-liberation xfonts-intl-chinese unifont opencc desktop-file-utils shared-mime-info
    xdotool imagemagick poppler-utils
)

rh5_missing_packages() {
    local pkg
    for pkg in "${RH5_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            echo "$pkg"
        fi
    done
}

rh5_install_missing() {
    local missing
    missing=$(rh5_missing_packages)
    [ -z "$missing" ] && return 0
    local sudo=""
    if [ "$(id -u)" != 0 ]; then sudo="sudo"; fi
    echo "Installing: $missing"
    $sudo apt-get update -q
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
}

# The build type is RelWithDebInfo unless RH5_BUILD_TYPE names another; CI builds and tests the
# Release build (-O3), so the optimiser's warnings are checked on the build the tests run on.
rh5_build() {
    local top
    top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    if [ ! -f "$top/build/build.ninja" ]; then
        cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE="${RH5_BUILD_TYPE:-RelWithDebInfo}"
    elif [ -n "${RH5_BUILD_TYPE:-}" ]; then
        cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE="$RH5_BUILD_TYPE" >/dev/null
    fi
    cmake --build "$top/build" --parallel "$(nproc)"
}

rh5_install_missing
# The sanitizer run builds in a folder of its own and sources this file for the packages alone.
if [ "${RH5_INSTALL_ONLY:-0}" != 1 ]; then
    rh5_build
fi
