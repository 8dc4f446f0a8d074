#!/usr/bin/env bash
# Release check of crash consistency: kills a save thousands of times, at random steps
# and at random moments, and checks after each kill that the mob file is the whole old
# or the whole new one and that no leftover survives the next save.
#
#   scripts/crashloop.sh [KILLS]        (default 5000)
#
#   VIZUZOR_BUILD_DIR   build directory (default: build)
#   VIZUZOR_CRASH_SEED  seed of the random kills (default: a new one, printed on failure)
#   TMPDIR              where the test folder is made: point it at another file system
#                       (a USB stick, a network mount) to check the saves there
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VIZUZOR_BUILD_DIR:-build}
kills=${1:-5000}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIZUZOR_TESTS=ON >/dev/null
cmake --build "$build" --target faults_crash crashsave
echo "== $kills kills in ${TMPDIR:-/tmp}"
VIZUZOR_CRASH_KILLS=$kills "$build/tests/faults/faults_crash" --gtest_filter='CrashLoop.*'
