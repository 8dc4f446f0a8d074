#!/usr/bin/env bash
# Builds Vizuzor and runs the whole test suite twice: once as built normally, and once
# built with AddressSanitizer + UndefinedBehaviorSanitizer (windows on the offscreen
# platform included). The short fuzz replays and the fault tests are part of both.
# Both passes run even when the first fails; the exit status is non-zero if either did.
#
#   VIZUZOR_BUILD_DIR   normal build directory        (default: build)
#   VIZUZOR_ASAN_DIR    sanitizer build directory     (default: build-asan)
#   VIZUZOR_PASSES      passes to run                 (default: "normal sanitize")
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
build=${VIZUZOR_BUILD_DIR:-build}
asan=${VIZUZOR_ASAN_DIR:-build-asan}
passes=${VIZUZOR_PASSES:-normal sanitize}
failed=()

if [[ " $passes " == *" normal "* ]]; then
  echo "== normal build ($build)"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIZUZOR_TESTS=ON >/dev/null
  cmake --build "$build" -j "$jobs"
  ctest --test-dir "$build" --no-tests=error --output-on-failure -j "$jobs" || failed+=(normal)
fi

if [[ " $passes " == *" sanitize "* ]]; then
  # The sanitizer build keeps assert() and the standard library's bounds checks, so an
  # index outside a record array (which ASan cannot see inside one object) aborts too.
  echo "== sanitizer build ($asan)"
  cmake -S . -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVIZUZOR_TESTS=ON -DVIZUZOR_SANITIZE=ON -DVIZUZOR_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g -D_GLIBCXX_ASSERTIONS" >/dev/null
  cmake --build "$asan" -j "$jobs"
  (
    export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
    export LSAN_OPTIONS="suppressions=$PWD/tests/faults/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    ctest --test-dir "$asan" --no-tests=error --output-on-failure -j "$jobs"
  ) || failed+=(sanitize)
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "== FAILED: ${failed[*]}"
  exit 1
fi
echo "== all passes green: $passes"
