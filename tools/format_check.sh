#!/usr/bin/env bash
# Fails when a source file of the project differs from what clang-format makes of it with the
# checked-in .clang-format, and names the files; `clang-format -i` on them mends it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
RH5_INSTALL_ONLY=1 source "$top/tools/bootstrap.sh"
cd "$top"
find src tests fuzz tools \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run -Werror
echo "format: every source file is formatted"
