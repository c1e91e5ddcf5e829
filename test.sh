#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under a virtual X server.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tools/bootstrap.sh"
export GDK_BACKEND=x11
exec xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" ctest --test-dir "$here/build" --output-on-failure -j "$(nproc)" "$@"
