#!/usr/bin/env bash
# Builds the window-free library and the link and simulation test programs with the thread sanitizer
# in ./build-tsan and runs those tests: the monitor's poll worker exchanges with the relay beside the
# user-interface thread, so a data race between them fails its test. Only the window-free targets are
# built, with clang and its precompiled headers, which keeps the run short.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
RH5_INSTALL_ONLY=1 source "$top/tools/bootstrap.sh"

dir="$top/build-tsan"
flags="-fsanitize=thread -fno-omit-frame-pointer"
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags"
fi

# RH5_JOBS limits the build's and the tests' parallelism on a shared machine; every core by default.
jobs=${RH5_JOBS:-$(nproc)}
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
cmake --build "$dir" --parallel "$jobs" --target link_tests sim_tests
exec ctest --test-dir "$dir" --output-on-failure -j "$jobs" -R '^(link|sim)_tests' "$@"
