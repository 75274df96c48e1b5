#!/usr/bin/env bash
# Makes the promotion's short video, server/xpromo/media/pebble_bay_trailer.webm: builds the
# small encoder beside this script against the FFmpeg libraries of scripts/packages.txt and runs
# it. The video is committed; the game's build and tests only decode it.
#
# Run from anywhere: scripts/art/make_promo_video.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../server/xpromo/media/pebble_bay_trailer.webm"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -o "$work/promo_video_encoder" "$here/promo_video_encoder.cpp" \
  $(pkg-config --cflags --libs libavformat libavcodec libswscale libavutil)
"$work/promo_video_encoder" "$out"
echo "wrote $out ($(stat -c %s "$out") bytes)"
