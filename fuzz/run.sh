#!/usr/bin/env bash
# Long fuzz runs with libFuzzer: builds the fuzz programs with clang under
# AddressSanitizer + UndefinedBehaviorSanitizer in build-fuzz, starts each target's
# corpus from its seeds, and fuzzes each target for SECONDS (default 300).
#
#   fuzz/run.sh [SECONDS] [TARGET...]      TARGET: fuzz_mobfile fuzz_mobdoc fuzz_inifile fuzz_mobjson fuzz_pastebuf fuzz_handover fuzz_table
#
# Corpora grow in build-fuzz/corpus/<target>; inputs that break a target are saved
# as build-fuzz/crash-* and can be replayed with build-fuzz/fuzz/<target> FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-300}
[ $# -gt 0 ] && shift
build=${VIZUZOR_FUZZ_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVIZUZOR_FUZZ=ON -DVIZUZOR_SANITIZE=ON -DVIZUZOR_TESTS=OFF -DVIZUZOR_BENCH=OFF \
  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  known=$(ninja -C "$build" -t targets all)
  for t in fuzz_mobfile fuzz_mobdoc fuzz_inifile fuzz_mobjson fuzz_pastebuf fuzz_handover fuzz_table; do
    grep -q "^$t:" <<<"$known" && targets+=("$t")
  done
fi
for t in "${targets[@]}"; do
  cmake --build "$build" -j "$(nproc)" --target "$t" "${t}_replay"
done
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  "$build/fuzz/${t}_replay" --write-seeds "$corpus" >/dev/null
  echo "== $t for ${secs}s"
  (cd "$build" && "fuzz/$t" -max_total_time="$secs" -print_final_stats=1 "corpus/$t")
done
