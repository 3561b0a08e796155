#!/usr/bin/env bash
# The second pass: builds the engine, the game, the unit and GL tests and the libFuzzer targets with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/, and runs the tests (scripts/fuzz-smoke.sh runs
# the fuzz targets). Expects the X display of ./test.
# "build" only builds, "run" only runs what was built; without an argument it does both. KX_WERROR=1 makes
# warnings errors (CI sets it).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${KX_JOBS:-$(nproc)}"
step="${1:-all}"
werror=OFF
[ "${KX_WERROR:-0}" = "1" ] && werror=ON
if [ "$step" != "run" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$root/build-asan" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKX_SANITIZE=ON -DKX_WERROR="$werror" >/dev/null
  # The fuzz targets only ("fuzz"), or everything this pass and the fuzz run take.
  if [ "${2:-}" = "fuzz" ]; then
    cmake --build "$root/build-asan" -j "$jobs" --target kx_fuzz
  else
    cmake --build "$root/build-asan" -j "$jobs" --target kx_tests kx_gl_tests kx_fuzz
  fi
fi
[ "$step" = "build" ] && exit 0
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The GL driver's, SDL's and the sound library's own allocations that live until exit are not ours.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
cd "$root/build-asan"
# The logic tests run whole, in one process, and the GL tests in a few (see CMakeLists.txt).
ctest -L 'unit|gl' --output-on-failure -j "$jobs"
