#!/usr/bin/env bash
# Builds the fuzz targets with clang and the address and undefined-behaviour sanitizers in
# ./build-fuzz (the whole system too, so clang's warnings are checked as well), writes their seeds
# and runs each target for SECONDS (default 20). Any finding fails the run; the input that caused it
# is kept in build-fuzz/findings/<target>/. A longer run: tools/fuzz.sh 600
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
RH5_INSTALL_ONLY=1 source "$top/tools/bootstrap.sh"

dir="$top/build-fuzz"
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DFUZZ=ON -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags"
fi
# The build runs the project's generators under the sanitizers; the window system's own caches are
# named in lsan.supp, as for the sanitizer run of the tests.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$top/tools/lsan.supp:print_suppressions=0
cmake --build "$dir" --parallel "$(nproc)"

export RH5_PROGRAM_DIR="$dir/bin"
rm -rf "$dir/seeds"
"$dir/fuzz/make_fuzz_seeds" "$dir/seeds" "$top/data"

status=0
for target in program_file elem_note archive model_catalogue res_archive device_frame link_codec port_settings \
        sim_engine transact upload monitor text_screen user_glyph; do
    corpus="$dir/corpus/$target"
    findings="$dir/findings/$target"
    mkdir -p "$corpus" "$findings"
    log="$dir/findings/$target.log"
    if (cd "$findings" && "$dir/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
            -timeout=10 -rss_limit_mb=2048 "$corpus" "$dir/seeds/$target") >"$log" 2>&1; then
        runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log")
        echo "fuzz $target: $runs runs in ${seconds} s ($((runs / seconds)) per second), no finding"
    else
        echo "fuzz $target: FINDING (see $log)"
        tail -n 40 "$log"
        status=1
    fi
done
exit $status
