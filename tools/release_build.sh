#!/usr/bin/env bash
# Builds the whole system, tests included, as a Release build (-O3) in ./build-release without running
# anything: the optimiser's deeper analysis warns where the other build types do not, and warnings are
# errors in every build type.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
RH5_INSTALL_ONLY=1 source "$top/tools/bootstrap.sh"

dir="$top/build-release"
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$dir" --parallel "$(nproc)"
