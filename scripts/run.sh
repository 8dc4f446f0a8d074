#!/usr/bin/env bash
# Sets up Vizuzor on a fresh Debian 12 machine and starts it on the demo mobs.
#
# 1. Installs the Debian packages the build needs (scripts/install-deps.sh).
# 2. Builds the editor, mobtool and the help file in build/.
# 3. Writes the made-up demo mobs and their unit pictures into demo/ (only when
#    demo/ holds no mob file yet, so edits made to the demo mobs are kept).
# 4. Writes demo/vizuzor.ini (only when it does not exist) with PixDir = demo/pic
#    and DefaultDir = demo, and starts the editor with VIZUZOR_INI pointing at it,
#    so a vizuzor.ini of your own is never read or changed.
#
#   VIZUZOR_BUILD_DIR   build directory (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=${VIZUZOR_BUILD_DIR:-build}
demo="$repo/demo"

scripts/install-deps.sh

echo "== building ($build)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target vizuzor mobtool vizuzor_help

find_program() {
  local found
  # The programs are built into bin/; a build folder from before that may still hold
  # an older copy elsewhere, which must not be the one started.
  if [ -x "$build/bin/$1" ]; then
    found="$build/bin/$1"
  else
    found=$(find "$build" -type f -name "$1" -perm -u+x -not -path '*/CMakeFiles/*' | head -n 1)
  fi
  [ -n "$found" ] || { echo "run.sh: $1 was not built" >&2; exit 1; }
  echo "$found"
}
vizuzor=$(find_program vizuzor)
mobtool=$(find_program mobtool)

if ! find "$demo" -maxdepth 1 -type f -iname 'mob[0-9][0-9]' 2>/dev/null | grep -q .; then
  echo "== writing the demo mobs into $demo"
  "$mobtool" demo "$demo" >/dev/null
else
  echo "== keeping the demo mobs already in $demo"
fi

ini="$demo/vizuzor.ini"
if [ ! -e "$ini" ]; then
  echo "== writing $ini"
  tmp="$ini.tmp.$$"
  {
    echo "; Settings of the demo run, written by scripts/run.sh. Edit freely:"
    echo "; run.sh never overwrites this file."
    echo "[Vizuzor]"
    echo "Hints=1"
    echo "ReadOnly=0"
    echo "MaxOpen=3"
    echo "PixDir=$demo/pic"
    echo "DefaultDir=$demo"
  } >"$tmp"
  mv "$tmp" "$ini"
else
  echo "== keeping $ini"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: built, but there is no display to show the editor on (DISPLAY and WAYLAND_DISPLAY are empty)." >&2
  echo "run.sh: run it from a desktop session, or with a virtual display: xvfb-run scripts/run.sh" >&2
  exit 3
fi

echo "== starting Vizuzor (a start while it already runs ends at once)"
export VIZUZOR_INI="$ini"
exec "$vizuzor"
