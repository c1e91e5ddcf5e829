#!/usr/bin/env bash
# Builds the whole system with the address and undefined-behaviour sanitizers in ./build-asan and runs
# every test there under the virtual X server, as test.sh does. The first finding stops its program,
# so a finding fails its test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
RH5_INSTALL_ONLY=1 source "$top/tools/bootstrap.sh"

dir="$top/build-asan"
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags"
fi

# The build runs the project's own generators, so the options hold for them as well. Leaks are checked
# too: the window system's libraries keep a few caches for the life of the process, and lsan.supp
# names those libraries alone, so a leak of the system's own objects still fails.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$top/tools/lsan.supp:print_suppressions=0
cmake --build "$dir" --parallel "$(nproc)"

# The end-to-end session drives the real editor by what its window shows within set times, and the
# real click on the find list moves the screen's one pointer; under the sanitizers the programs are
# several times slower, the test programs share one screen, and another's window can take the click.
# Their code is exercised here through the other tests, so the normal run alone takes them.
export GTEST_FILTER=-EditorSessionTest.*:FindReplaceDlgTest.ARealClickOnTheShownListMovesTheCursor
export GDK_BACKEND=x11
exec xvfb-run -a -s "-screen 0 1600x1200x24" ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" "$@"
