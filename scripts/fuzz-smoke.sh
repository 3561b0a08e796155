#!/usr/bin/env bash
# Builds every libFuzzer target with clang and runs each for a short, bounded time. KX_WERROR=1 makes warnings
# errors (CI sets it).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${KX_FUZZ_SECONDS:-10}"
jobs="${KX_JOBS:-$(nproc)}"
shopt -s nullglob
targets=("$root"/fuzz/*.cpp)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets"
  exit 0
fi
werror=OFF
[ "${KX_WERROR:-0}" = "1" ] && werror=ON
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$root/build-fuzz" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKX_FUZZ=ON -DKX_WERROR="$werror" >/dev/null
cmake --build "$root/build-fuzz" -j "$jobs"
failed=0
for src in "${targets[@]}"; do
  name="fuzz_$(basename "$src" .cpp)"
  corpus="$root/build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$root/fuzz/seeds/$(basename "$src" .cpp)" ] && seeds=("$root/fuzz/seeds/$(basename "$src" .cpp)")
  if "$root/build-fuzz/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
       "$corpus" "${seeds[@]}" >"$root/build-fuzz/$name.log" 2>&1; then
    echo "fuzz: $name ok ($(grep -c '' "$root/build-fuzz/$name.log") log lines)"
  else
    echo "fuzz: $name FAILED"; tail -40 "$root/build-fuzz/$name.log"; failed=1
  fi
done
exit $failed
