#!/usr/bin/env bash
# Runs every test under the address and undefined-behaviour sanitizers and the virtual X server, as
# test.sh does, from the clang build of asan_build.sh. The first finding stops its program, so a
# finding fails its test.
set -euo pipefail
source "$(dirname "$0")/asan_build.sh"

# The end-to-end sessions drive the real editor by what its window shows within set times, and the
# real click on the find list moves the screen's one pointer; under the sanitizers the programs are
# several times slower, the test programs share one screen, and another's window can take the click.
# Their code is exercised here through the other tests, so the normal run alone takes them.
export GTEST_FILTER=-EditorSessionTest.*:EditorStartTest.*:FindReplaceDlgTest.ARealClickOnTheShownListMovesTheCursor
export GDK_BACKEND=x11
exec xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" "$@"
