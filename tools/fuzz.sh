#!/usr/bin/env bash
# Runs each fuzz target of the clang sanitizer build (asan_build.sh, shared with sanitize.sh) for
# SECONDS (default 20) from the seeds the system's own code writes. Any finding fails the run; the
# input that caused it is kept in build-asan/findings/<target>/. A longer run: tools/fuzz.sh 600
set -euo pipefail
seconds=${1:-20}
source "$(dirname "$0")/asan_build.sh"

export RH5_PROGRAM_DIR="$dir/bin"
rm -rf "$dir/seeds"
"$dir/fuzz/make_fuzz_seeds" "$dir/seeds" "$top/data"

targets=(program_file elem_note archive model_catalogue res_archive device_frame link_codec port_settings
    sim_engine transact upload monitor text_screen user_glyph panel_script)

# One target on one core for the time given; its verdict goes to a file of its own, so the targets can
# run side by side and still report in a fixed order.
fuzz_one() {
    local target=$1
    local corpus="$dir/corpus/$target" findings="$dir/findings/$target"
    mkdir -p "$corpus" "$findings"
    local log="$dir/findings/$target.log"
    if (cd "$findings" && "$dir/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
            -timeout=10 -rss_limit_mb=2048 "$corpus" "$dir/seeds/$target") >"$log" 2>&1; then
        local runs
        runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log")
        echo "fuzz $target: $runs runs in ${seconds} s ($((runs / seconds)) per second), no finding" \
            >"$dir/findings/$target.verdict"
    else
        { echo "fuzz $target: FINDING (see $log)"; tail -n 40 "$log"; } >"$dir/findings/$target.verdict"
        return 1
    fi
}

# A libFuzzer target is one process on one core, so as many run at once as there are cores.
status=0
running=0
for target in "${targets[@]}"; do
    if [ "$running" -ge "$(nproc)" ]; then
        wait -n || status=1
        running=$((running - 1))
    fi
    fuzz_one "$target" &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || status=1
    running=$((running - 1))
done
for target in "${targets[@]}"; do
    cat "$dir/findings/$target.verdict"
done
exit $status
