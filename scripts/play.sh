#!/usr/bin/env bash
# Installs what is missing, builds the game and plumvale-server and runs the game. With no display
# it runs the headless build and writes a screenshot instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/install-deps.sh"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${PLUMVALE_JOBS:-$(nproc)}" --target plumvale plumvale-server
# The game opens on level 1 (another level: scripts/play.sh --play N).
[ $# -eq 0 ] && set -- --play 1
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/plumvale "$@"
fi
echo "No display found: running headless (the level plays itself) and writing build/screenshot.png"
autoplay=()
case " $* " in *" --play "*) autoplay=(--autoplay) ;; esac
status=0
./build/plumvale --headless "${autoplay[@]}" --frames 600 --screenshot build/screenshot.png "$@" ||
  status=$?
# 3 and 4 are a level lost or still going after 600 frames: the run itself went well.
case $status in 0 | 3 | 4) ;; *) exit "$status" ;; esac
