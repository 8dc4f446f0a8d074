#!/usr/bin/env bash
# Builds Vizuzor and runs the whole test suite twice: once as built normally, and once
# built with AddressSanitizer + UndefinedBehaviorSanitizer (windows on the offscreen
# platform included). The short fuzz replays and the fault tests are part of both.
#
#   VIZUZOR_BUILD_DIR   normal build directory        (default: build)
#   VIZUZOR_ASAN_DIR    sanitizer build directory     (default: build-asan)
#   VIZUZOR_SANITIZE=0  skip the sanitizer pass
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
build=${VIZUZOR_BUILD_DIR:-build}
asan=${VIZUZOR_ASAN_DIR:-build-asan}

echo "== normal build ($build)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

[ "${VIZUZOR_SANITIZE:-1}" = 0 ] && exit 0

# The sanitizer build keeps assert() and turns on the standard library's bounds checks,
# so an index outside a record array (which ASan cannot see inside one object) aborts.
echo "== sanitizer build ($asan)"
cmake -S . -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVIZUZOR_SANITIZE=ON -DVIZUZOR_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g -D_GLIBCXX_ASSERTIONS" >/dev/null
cmake --build "$asan" -j "$jobs"
supp="$PWD/tests/faults/lsan.supp"
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir "$asan" --output-on-failure -j "$jobs"
