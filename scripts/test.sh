#!/usr/bin/env bash
# Builds and runs every test: the normal build, the Release build (the device build: development
# aids compiled out; the benchmarks are built here so they report Release figures), the sanitizer
# build (ASan + UBSan) and a brief run of each fuzz target. Under CI=true warnings are errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/install-deps.sh"
jobs=${PLUMVALE_JOBS:-$(nproc)}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

# Stage times go to the log so a growing build is noticed long before CI's 90 minutes.
stage() { echo "== $1 (${SECONDS}s since start)"; }

stage "format check"
# Every C++ file follows .clang-format; `clang-format -i FILE` mends one that does not.
unformatted=$(git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | grep -c 'warning:' || true)
if [ "$unformatted" != "0" ]; then
  git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | grep 'warning:' | cut -d: -f1 | sort -u
  echo "clang-format: the files above are not formatted"
  exit 1
fi

stage "build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUMVALE_BENCH=OFF \
  -DPLUMVALE_WERROR=$werror >/dev/null
cmake --build build -j "$jobs"
# The layer order of the README, before anything slower: it names every include against it.
build/tests/test_layout --gtest_brief=1
ctest --test-dir build --output-on-failure -j "$jobs"

if [ "${PLUMVALE_SKIP_RELEASE:-}" != "1" ]; then
  stage "release build and test"
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLUMVALE_BENCH=ON \
    -DPLUMVALE_WERROR=$werror >/dev/null
  cmake --build build-release -j "$jobs"
  ctest --test-dir build-release --output-on-failure -j "$jobs"
  # The self-play table's signature: the same in every build type, or a game played differently.
  build-release/bench/bench_golden
  # Where players feel speed: a level frame and the idle lobby drawn the way a window without a
  # GPU draws them (offscreen, SDL's software renderer), then the game logic, start-up, drawing,
  # move search and level reading benchmarks, one core each.
  stats_dir=$(mktemp -d)
  # A level still playing at its frame limit ends with status 4, the figures printed all the same.
  { build-release/plumvale --headless --data-dir "$stats_dir/level" --play 1 --autoplay \
    --frames 300 --frame-stats || [ $? -eq 4 ]; } | grep 'frame stats'
  build-release/plumvale --headless --data-dir "$stats_dir/lobby" --no-showcase --frames 300 \
    --frame-stats | grep 'frame stats'
  # Cold start: the second run, when the data folder exists as on a player's machine.
  for run in first second; do
    TIMEFORMAT="cold start ($run run): %3R s wall, %3U s user, %3S s system"
    time build-release/plumvale --headless --data-dir "$stats_dir/start" --play 1 --frames 1 \
      >/dev/null
  done
  rm -rf "$stats_dir"
  for bench in cascade bot_play render move_search level_text; do
    taskset -c 0 "build-release/bench/bench_$bench" --benchmark_min_time=0.2 2>/dev/null |
      grep -E '^(BM_|Read|Write)' || true
  done
fi

if [ "${PLUMVALE_SKIP_SANITIZE:-}" != "1" ]; then
  stage "sanitizer build and test"
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPLUMVALE_SANITIZE=ON \
    -DPLUMVALE_BENCH=OFF -DPLUMVALE_WERROR=$werror >/dev/null
  cmake --build build-asan -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$root/tests/lsan.supp" \
    UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
fi

if [ "${PLUMVALE_SKIP_FUZZ:-}" != "1" ] && ls fuzz/*.cpp >/dev/null 2>&1; then
  stage "fuzz targets"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPLUMVALE_FUZZ=ON -DPLUMVALE_TESTS=OFF -DPLUMVALE_BENCH=OFF >/dev/null
  cmake --build build-fuzz -j "$jobs"
  seconds=${PLUMVALE_FUZZ_SECONDS:-10}
  for target in build-fuzz/fuzz/fuzz_*; do
    name=$(basename "$target"); name=${name#fuzz_}
    corpus=$(mktemp -d)
    [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$corpus/"
    mkdir -p fuzz/artifacts
    echo "-- $name (${seconds}s)"
    "$target" -max_total_time="$seconds" -artifact_prefix=fuzz/artifacts/ "$corpus" 2>&1 | tail -n 3
    rm -rf "$corpus"
  done
fi
echo "all tests done (${SECONDS}s)"
