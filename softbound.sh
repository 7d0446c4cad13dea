#!/usr/bin/env bash
# Sets Softbound up on a Debian 12 machine (missing packages, configure, build), then plays it,
# opens the editor, or runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake g++ clang libclang-rt-14-dev pkg-config libsdl2-dev libsdl2-ttf-dev fonts-comfortaa fonts-dejavu-core
          libpng-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool)

install_missing() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
    done
    if ((${#missing[@]})); then
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        echo "Installing: ${missing[*]}"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
    fi
}

jobs=$(nproc 2>/dev/null || echo 2)

build_release() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOFTBOUND_TESTS=OFF -DSOFTBOUND_BENCH=OFF >/dev/null
    cmake --build build -j"$jobs"
}

case "${1:-}" in
play)
    install_missing
    build_release
    cd build/run && exec ./game
    ;;
editor)
    install_missing
    build_release
    cd build/run && exec ./editor
    ;;
test)
    install_missing
    # Unit, app and real-window tests under AddressSanitizer and UndefinedBehaviorSanitizer.
    cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DSOFTBOUND_SANITIZE=ON -DSOFTBOUND_BENCH=OFF >/dev/null
    cmake --build build-test -j"$jobs"
    ctest --test-dir build-test --output-on-failure -j"$jobs" --timeout 300
    # The editor's save thread beside the main thread, under ThreadSanitizer.
    cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DSOFTBOUND_TSAN=ON -DSOFTBOUND_BENCH=OFF >/dev/null
    cmake --build build-tsan -j"$jobs" --target editor_tests
    (cd build-tsan && SDL_NO_SIGNAL_HANDLERS=1 TSAN_OPTIONS=halt_on_error=1 \
        ./editor_tests --gtest_filter='SaveThread.*:FileCommands.*')
    # Every reader of outside input, fuzzed briefly.
    cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
          -DSOFTBOUND_FUZZ=ON -DSOFTBOUND_SANITIZE=ON -DSOFTBOUND_TESTS=OFF -DSOFTBOUND_BENCH=OFF >/dev/null
    cmake --build build-fuzz -j"$jobs"
    for fuzzer in build-fuzz/*_fuzz; do
        [ -x "$fuzzer" ] || continue
        corpus="fuzz/corpus/$(basename "$fuzzer")"
        mkdir -p "build-fuzz/corpus-$(basename "$fuzzer")"
        echo "Fuzzing $(basename "$fuzzer") for ${FUZZ_SECONDS:-20} s"
        "$fuzzer" -max_total_time="${FUZZ_SECONDS:-20}" -max_len=65536 -rss_limit_mb=2048 \
            "build-fuzz/corpus-$(basename "$fuzzer")" $( [ -d "$corpus" ] && echo "$corpus" ) 2>&1 | tail -n 3
    done
    ;;
bench)
    install_missing
    cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSOFTBOUND_TESTS=OFF >/dev/null
    cmake --build build-bench -j"$jobs"
    for bench in build-bench/*_bench; do [ -x "$bench" ] && "$bench"; done
    ;;
*)
    echo "usage: $0 play | editor | test | bench" >&2
    exit 2
    ;;
esac
