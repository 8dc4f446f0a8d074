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
  # LeakSanitizer cannot run on some machines (under ptrace, in some sandboxes): check
  # with a tiny program first and run without leak checks there, saying so.
  leaks=1
  probe=$(mktemp -d)
  echo 'int main() { return 0; }' >"$probe/p.cpp"
  if g++ -fsanitize=address "$probe/p.cpp" -o "$probe/p" 2>/dev/null &&
     ! ASAN_OPTIONS=detect_leaks=1 "$probe/p" >/dev/null 2>&1; then
    leaks=0
    echo "== LeakSanitizer does not work on this machine: leak checks are off for this pass"
  fi
  rm -rf "$probe"
  (
    export ASAN_OPTIONS=detect_leaks=$leaks:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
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
