#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor (any arguments are passed on: a program file).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tools/bootstrap.sh"
exec "$here/build/bin/rh5ladder" "$@"
