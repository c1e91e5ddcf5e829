#!/usr/bin/env bash
# Runs every test program as ./test.sh does, N times each (default 5), in the ways that make a test
# that waits on nothing, shares state or reads the machine fail where a plain run passes:
#   load     on one core beside a busy loop on that same core
#   shuffle  with --gtest_shuffle and a new seed each time (printed, so a failure can be replayed)
#   repeat   with --gtest_repeat=2, so a test meets the state its predecessors left
#   1024     the window programs on a 1024x768 screen
#   800      the window programs on an 800x600 screen
# It prints each program's passes out of its runs for each way, and the seed and log of every failure.
#   tools/stress_tests.sh [-n N] [-j JOBS] [-m MODES] [-R REGEX]
# MODES is a comma list of the ways above (all by default); REGEX picks the CTest entries by name.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=5
jobs=$(nproc)
modes=load,shuffle,repeat,1024,800
filter=.
while getopts "n:j:m:R:" opt; do
    case $opt in
    n) runs=$OPTARG ;;
    j) jobs=$OPTARG ;;
    m) modes=$OPTARG ;;
    R) filter=$OPTARG ;;
    *) sed -n '2,12p' "$0"; exit 2 ;;
    esac
done

source "$top/tools/bootstrap.sh"
out=$(mktemp -d "${TMPDIR:-/tmp}/rh5-stress.XXXXXX")
echo "logs in $out"

# One line per CTest entry: name, kind (free: needs no display; window: one of the shared screen's
# programs, which hold on any screen; variant: part of one in a setting of its own; screen: an entry
# with a screen of its own), the screen size, the environment and the command, as ctest runs them.
ctest --test-dir "$top/build" --show-only=json-v1 | python3 -c '
import json, shlex, sys
for t in json.load(sys.stdin)["tests"]:
    props = {p["name"]: p["value"] for p in t.get("properties", [])}
    env = props.get("ENVIRONMENT", [])
    cmd = t["command"]
    size = "1600x1200"
    kind = "window" if any(v.startswith("RH5_EXECUTABLE=") for v in env) else "free"
    if cmd[0].endswith("xvfb-run"):
        screen = cmd[cmd.index("-s") + 1]
        size = screen.split()[2].rsplit("x", 1)[0]
        cmd = cmd[cmd.index("-s") + 2:]
        kind = "screen"
    elif kind == "window" and any(a.startswith("--gtest_filter") for a in cmd):
        kind = "variant"  # a part of a program run once more in a setting of its own
    cwd = props.get("WORKING_DIRECTORY", ".")
    print("\t".join([t["name"], kind, size, cwd, shlex.join(env), shlex.join(cmd)]))
' | awk -F '\t' -v re="$filter" '$1 ~ re' >"$out/entries.tsv" || true
[ -s "$out/entries.tsv" ] || { echo "no test entries match"; exit 2; }

# The jobs: one line each, "mode name run size core extra-arguments".
: >"$out/jobs"
slot=0
while IFS=$'\t' read -r name kind size _cwd _env _cmd; do
    for mode in ${modes//,/ }; do
        case $mode in
        1024 | 800) [ "$kind" = window ] || continue ;;
        esac
        for ((run = 1; run <= runs; run++)); do
            echo "$mode $name $run $size $((slot % $(nproc)))" >>"$out/jobs"
            slot=$((slot + 1))
        done
    done
done <"$out/entries.tsv"

# One run: the entry's command on a screen of its own (the server picks a free display and names it
# on a pipe, so runs started at once never race for one), with the mode's arguments and setting.
run_one() {
    local mode=$1 name=$2 run=$3 size=$4 core=$5
    local line kind cwd env cmd
    line=$(grep -P "^\Q$name\E\t" "$out/entries.tsv")
    IFS=$'\t' read -r _ kind _ cwd env cmd <<<"$line"
    local args="" wrap="" busy=""
    case $mode in
    load) wrap="taskset -c $core" ;;
    shuffle)
        local seed=$((RANDOM % 99999 + 1))
        args="--gtest_shuffle --gtest_random_seed=$seed"
        ;;
    repeat) args="--gtest_repeat=2" ;;
    1024) size=1024x768 ;;
    800) size=800x600 ;;
    esac
    local log="$out/$name.$mode.$run.log"
    if [ "$mode" = load ]; then
        taskset -c "$core" sh -c 'while :; do :; done' &
        busy=$!
    fi
    local fifo="$out/.display.$name.$mode.$run"
    mkfifo "$fifo"
    $wrap Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${size}x24" 3>"$fifo" >/dev/null 2>&1 &
    local xvfb=$! display=""
    read -r -t 30 display <"$fifo" || true
    rm -f "$fifo"
    local rc=0
    if [ -z "$display" ]; then
        echo "no virtual screen" >"$log"
        rc=99
    else
        (cd "$cwd" && eval "env $env DISPLAY=:$display GDK_BACKEND=x11 timeout -k 10 1200 $wrap $cmd $args") >"$log" 2>&1 || rc=$?
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    [ -n "$busy" ] && { kill "$busy"; wait "$busy" 2>/dev/null || true; }
    local seed_note=""
    [ "$mode" = shuffle ] && seed_note=" seed ${args##*=}"
    echo "$mode $name $run $rc$seed_note" >>"$out/results"
    [ "$rc" = 0 ] || echo "FAILED: $name ($mode, run $run$seed_note): $log"
}
export -f run_one
export out

start=$SECONDS
: >"$out/results"
# A load run keeps its test and its busy loop on one core; the other runs share the machine.
xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _ <"$out/jobs"

echo "=== passes out of runs ($runs runs a way; $((SECONDS - start)) s)"
printf '%-32s' program
for mode in ${modes//,/ }; do printf '%9s' "$mode"; done
echo
failed=0
while IFS=$'\t' read -r name _rest; do
    printf '%-32s' "$name"
    for mode in ${modes//,/ }; do
        total=$(awk -v m="$mode" -v n="$name" '$1 == m && $2 == n' "$out/results" | wc -l)
        passed=$(awk -v m="$mode" -v n="$name" '$1 == m && $2 == n && $4 == 0' "$out/results" | wc -l)
        if [ "$total" = 0 ]; then printf '%9s' -; else printf '%9s' "$passed/$total"; fi
        [ "$passed" = "$total" ] || failed=1
    done
    echo
done <"$out/entries.tsv"
grep -v ' 0$' "$out/results" | grep -v ' 0 seed' | sed 's/^/failed: /' || true
exit $failed
