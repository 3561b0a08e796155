#!/usr/bin/env bash
# Configures and builds in build/: everything (the game, the tests, the tools and the benchmarks), or
# only the targets named on the command line. KX_WERROR=1 makes warnings errors (CI sets it).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${KX_JOBS:-$(nproc)}"
targets=()
for target in "$@"; do targets+=(--target "$target"); done
werror=OFF
[ "${KX_WERROR:-0}" = "1" ] && werror=ON
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKX_WERROR="$werror" >/dev/null
cmake --build "$root/build" -j "$jobs" "${targets[@]}"
