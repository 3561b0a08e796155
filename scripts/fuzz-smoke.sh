#!/usr/bin/env bash
# Builds every libFuzzer target with clang (in build-asan/, through scripts/sanitize.sh: the sanitizers' pass
# and the fuzz targets share one instrumented engine) and runs each for a short, bounded time, as many at once
# as there are processors. "build" only builds, "run" only runs what was built; without an argument it does
# both. KX_WERROR=1 makes warnings errors (CI sets it).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${KX_FUZZ_SECONDS:-10}"
jobs="${KX_JOBS:-$(nproc)}"
step="${1:-all}"
shopt -s nullglob
targets=("$root"/fuzz/*.cpp)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets"
  exit 0
fi
if [ "$step" != "run" ]; then
  "$root/scripts/sanitize.sh" build fuzz
fi
[ "$step" = "build" ] && exit 0

# One target's run; its log is build-asan/<name>.log. The time-out for one input is far above what any input
# takes, so that only an input that hangs fails it, also on a busy machine.
fuzz_one() {
  local src=$1 base name corpus seeds=()
  base="$(basename "$src" .cpp)"
  name="fuzz_$base"
  corpus="$root/build-asan/corpus/$name"
  mkdir -p "$corpus"
  [ -d "$root/fuzz/seeds/$base" ] && seeds=("$root/fuzz/seeds/$base")
  if "$root/build-asan/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 \
       "$corpus" "${seeds[@]}" >"$root/build-asan/$name.log" 2>&1; then
    echo "fuzz: $name ok ($(grep -c '' "$root/build-asan/$name.log") log lines)"
  else
    echo "fuzz: $name FAILED"; tail -40 "$root/build-asan/$name.log"; return 1
  fi
}
export -f fuzz_one
export root seconds
# Each run's lines come out whole, once it has ended.
printf '%s\0' "${targets[@]}" | xargs -0 -n 1 -P "$jobs" bash -c 'fuzz_one "$1" > "$root/build-asan/$(basename "$1" .cpp).out" 2>&1; status=$?; cat "$root/build-asan/$(basename "$1" .cpp).out"; exit $status' _ \
  || { echo "fuzz: a target failed"; exit 1; }
