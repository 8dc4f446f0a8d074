#!/usr/bin/env bash
# Takes the README's screenshots from the real program on the demo mobs, under a
# virtual display (Xvfb) with a small window manager, so they can be made again
# after the windows change:
#   docs/main-window.png, docs/mob-window.png, docs/unit-editor.png,
#   docs/formation-editor.png, docs/help-window.png, docs/timeline.png
# The windows are reached by keys and clicks (xdotool); the demo mobs are written
# afresh into a scratch folder, and the settings file, the single-instance lock and
# the configuration folder live there too, so nothing of yours is read or changed.
#
#   VIZUZOR_BUILD_DIR   build directory (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=${VIZUZOR_BUILD_DIR:-build}

if [ "${1:-}" != "--inner" ]; then
  scripts/install-deps.sh
  missing=()
  for tool in xdotool openbox; do command -v "$tool" >/dev/null || missing+=("$tool"); done
  if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j "$(nproc)" --target vizuzor mobtool vizuzor_help
  exec xvfb-run -a -s "-screen 0 1280x960x24" "$0" --inner
fi

find_program() {
  # The programs are built into bin/; a build folder from before that may still hold
  # an older copy elsewhere, which must not be the one started.
  if [ -x "$build/bin/$1" ]; then
    echo "$build/bin/$1"
  else
    find "$build" -type f -name "$1" -perm -u+x -not -path '*/CMakeFiles/*' | head -n 1
  fi
}
vizuzor=$(find_program vizuzor)
mobtool=$(find_program mobtool)

scratch=/tmp/vizuzor-demo
rm -rf "$scratch"
mkdir -p "$scratch/run" "$scratch/config"
chmod 700 "$scratch/run"
"$mobtool" demo "$scratch/mobs" >/dev/null
cat >"$scratch/vizuzor.ini" <<EOF
[Vizuzor]
Hints=1
ReadOnly=0
MaxOpen=3
PixDir=$scratch/mobs/pic
DefaultDir=$scratch/mobs
EOF

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/config" VIZUZOR_INI="$scratch/vizuzor.ini" \
  "$vizuzor" >"$scratch/vizuzor.log" 2>&1 &
pids+=($!)

# The first visible window whose title starts with $1 (waits for it).
window() {
  local id
  for _ in $(seq 1 50); do
    id=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.2
  done
  echo "screenshots.sh: no window '$1' appeared" >&2
  cat "$scratch/vizuzor.log" >&2
  exit 1
}
front() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"; sleep 0.6; }
# Clicks at x, y inside a window's client area; $4 = 2 for a double click.
click() { xdotool mousemove --window "$1" "$2" "$3" sleep 0.2 click --repeat "${4:-1}" --delay 120 1; sleep 0.8; }
shot() { front "$1"; import -window "$1" -frame "$repo/docs/$2"; echo "docs/$2"; }

mkdir -p "$repo/docs"

# Main window: the demo folder's mob list, MOB00 selected.
main=$(window "Vizuzor For Windows")
shot "$main" main-window.png

# Mob window of MOB00: Edit Mob has the focus.
front "$main"
xdotool key space
mob=$(window "$scratch/mobs/MOB00")
shot "$mob" mob-window.png

# Unit editor on unit 12: the Units list starts at the top left of the mob window.
lineh=14
front "$mob"
click "$mob" 80 $((46 + 11 * lineh + 6)) 2
unit=$(window "Units: ")
shot "$unit" unit-editor.png
xdotool key Escape

# Formation editor on formation 18 (a company of platoons): the Formations tab.
front "$mob"
click "$mob" 190 392
click "$mob" 80 $((46 + 17 * lineh + 6)) 2
form=$(window "Formations: ")
shot "$form" formation-editor.png

# Help window at the formation editor's topic.
front "$form"
xdotool key alt+h
helpwin=$(window "Vizuzor Help")
shot "$helpwin" help-window.png

# The mob's timeline at its first page, the year cursor in 1975.
front "$mob"

xdotool key ctrl+l
sleep 0.5
xdotool search --onlyvisible --name "^Timeline: " >/dev/null 2>&1 || xdotool key alt+l
timeline=$(window "Timeline: ")
shot "$timeline" timeline.png
