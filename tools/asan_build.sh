#!/usr/bin/env bash
# Shared by sanitize.sh and fuzz.sh, which source it: installs what is missing, then configures and
# builds the whole system once with clang and the address and undefined-behaviour sanitizers in
# ./build-asan, the fuzz targets included. The tests run there under the sanitizers and the fuzz
# targets run from the same build, so one sanitizer build serves both, and clang's warnings (errors
# here too) are checked on every file.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
RH5_INSTALL_ONLY=1 source "$top/tools/bootstrap.sh"

dir="$top/build-asan"
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DFUZZ=ON -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags"
fi

# The build runs the project's own generators, so the options hold for them as well. Leaks are checked
# too: the window system's libraries keep a few caches for the life of the process, and lsan.supp
# names those libraries alone, so a leak of the system's own objects still fails.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$top/tools/lsan.supp:print_suppressions=0
cmake --build "$dir" --parallel "$(nproc)"
