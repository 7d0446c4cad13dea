#!/usr/bin/env bash
# Sets Softbound up on a Debian 12 machine (missing packages, configure, build), then plays it,
# opens the editor, builds the Debian package, or runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"

# What building and playing need; the test tool chain comes on top for test and bench.
PLAY_PACKAGES=(cmake g++ pkg-config libsdl2-dev libsdl2-ttf-dev fonts-comfortaa fonts-dejavu-core libpng-dev)
TEST_PACKAGES=(clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool)

install_missing() {
    local missing=()
    for package in "$@"; do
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

# Builds a folder (any further arguments go to cmake --build) while showing one progress line (the percentage and the file being compiled); the
# full output goes to <folder>/build.log and its errors are shown if the build fails.
build_with_progress() {
    local folder=$1 label=$2 line percent=0 what="" shown="" terminal=0
    [ -t 1 ] && terminal=1
    local log="$folder/build.log"
    : >"$log"
    set +e
    cmake --build "$folder" -j"$jobs" "${@:3}" 2>&1 | while IFS= read -r line; do
        printf '%s\n' "$line" >>"$log"
        [[ $line =~ ^\[\ *([0-9]+)%\]\ (.*)$ ]] || continue
        percent=${BASH_REMATCH[1]}
        what=${BASH_REMATCH[2]}
        what=${what#Building CXX object }
        what=${what%.o}
        what=${what#*.dir/}
        if ((terminal)); then
            printf '\r\033[K%s %3d%%  %.60s' "$label" "$percent" "$what"
        elif [ "$shown" != "$((percent / 10))" ]; then
            shown=$((percent / 10))
            printf '%s %3d%%\n' "$label" "$percent"
        fi
    done
    local status=${PIPESTATUS[0]}
    set -e
    ((terminal)) && printf '\r\033[K'
    if ((status != 0)); then
        echo "$label failed; the errors (full output in $log):" >&2
        grep -E -A5 'error|Error' "$log" | head -n 60 >&2
        exit "$status"
    fi
    echo "$label done."
}

# The game, the editor and their pictures, optimised, without tests, benchmarks or developer tools.
build_release() {
    if [ ! -f build/CMakeCache.txt ]; then
        echo "First start: configuring and building the game (a few minutes on a fresh clone)."
    fi
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSOFTBOUND_TESTS=OFF -DSOFTBOUND_BENCH=OFF \
          -DSOFTBOUND_FUZZ=OFF -DSOFTBOUND_LEVEL_TOOLS=OFF >/dev/null
    # The game (which brings the art and the run folder) and the editor where this version has one.
    local targets=(game)
    cmake --build build --target help 2>/dev/null | grep -Eq '(^|[. ])editor(:|$)' && targets+=(editor)
    build_with_progress build "Building Softbound:" --target "${targets[@]}"
}

case "${1:-}" in
play)
    install_missing "${PLAY_PACKAGES[@]}"
    build_release
    cd build/run && exec ./game
    ;;
editor)
    install_missing "${PLAY_PACKAGES[@]}"
    build_release
    if [ ! -x build/run/editor ]; then
        echo "This version has no level editor yet." >&2
        exit 1
    fi
    cd build/run && exec ./editor
    ;;
package)
    # dpkg-shlibdeps (dpkg-dev) works out which library versions the package depends on.
    install_missing "${PLAY_PACKAGES[@]}" dpkg-dev
    cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DSOFTBOUND_TESTS=OFF -DSOFTBOUND_BENCH=OFF \
          -DSOFTBOUND_FUZZ=OFF -DSOFTBOUND_LEVEL_TOOLS=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
    build_with_progress build-package "Building the package's programs:"
    cpack -G DEB --config build-package/CPackConfig.cmake -B build-package/package >/dev/null
    ls build-package/package/softbound_*_amd64.deb
    ;;
test)
    install_missing "${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    # Unit, app and real-window tests under AddressSanitizer and UndefinedBehaviorSanitizer.
    cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DSOFTBOUND_SANITIZE=ON -DSOFTBOUND_BENCH=OFF >/dev/null
    cmake --build build-test -j"$jobs"
    ctest --test-dir build-test --output-on-failure -j"$jobs" --timeout 300
    # Every reader of outside input, fuzzed briefly.
    cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
          -DSOFTBOUND_FUZZ=ON -DSOFTBOUND_SANITIZE=ON -DSOFTBOUND_TESTS=OFF -DSOFTBOUND_BENCH=OFF >/dev/null
    # Only the fuzzers and what the soak below runs: the level runner and its run folder.
    fuzzers=()
    for source in fuzz/*_fuzz.cpp; do fuzzers+=("$(basename "$source" .cpp)"); done
    cmake --build build-fuzz -j"$jobs" --target "${fuzzers[@]}" level_runner run_folder
    # As many fuzzers at a time as there are cores; each one's last lines are printed when it ends, and a
    # finding (a non-zero exit, kept in a file beside its log) fails the run.
    fuzz_one() {
        local fuzzer=$1 name status=0
        name=$(basename "$fuzzer")
        mkdir -p "build-fuzz/corpus-$name"
        "$fuzzer" -max_total_time="${FUZZ_SECONDS:-20}" -max_len=65536 -rss_limit_mb=2048 \
            "build-fuzz/corpus-$name" $( [ -d "fuzz/corpus/$name" ] && echo "fuzz/corpus/$name" ) \
            >"build-fuzz/$name.log" 2>&1 || status=$?
        echo "$status" >"build-fuzz/$name.status"
        echo "Fuzzed $name for ${FUZZ_SECONDS:-20} s (exit $status)"
        tail -n 3 "build-fuzz/$name.log"
    }
    rm -f build-fuzz/*_fuzz.status
    # The fuzzers built above (their corpus folders, left by an earlier run, match the pattern too).
    built=()
    for fuzzer in build-fuzz/*_fuzz; do [ -f "$fuzzer" ] && [ -x "$fuzzer" ] && built+=("$fuzzer"); done
    for fuzzer in "${built[@]}"; do
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
        fuzz_one "$fuzzer" &
    done
    wait
    for fuzzer in "${built[@]}"; do
        if [ "$(cat "$fuzzer.status" 2>/dev/null)" != "0" ]; then
            echo "$(basename "$fuzzer") found a fault: see $fuzzer.log"
            exit 1
        fi
    done
    # Every shipped level under generated input, briefly, with the sanitizers: no crash, no NaN.
    echo "Soaking every shipped level for ${SOAK_FRAMES:-2000} frames"
    tools/level_runner/soak.sh build-fuzz/run "${SOAK_FRAMES:-2000}"
    ;;
tsan)
    install_missing
    # The editor's save thread and the physics workers under ThreadSanitizer (a build of its own).
    cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOFTBOUND_TSAN=ON -DSOFTBOUND_BENCH=OFF >/dev/null
    cmake --build build-tsan -j"$jobs" --target editor_tests physics_tests
    export SDL_NO_SIGNAL_HANDLERS=1 TSAN_OPTIONS=halt_on_error=1
    (cd build-tsan && ./editor_tests --gtest_filter='SaveThread.*:FileCommands.*')
    for threads in 2 4; do
        SOFTBOUND_THREADS=$threads build-tsan/physics_tests \
            --gtest_filter='ThreadsTest.*:DeterminismTest.*:LiquidPairWalks.*:CollideTest.*:FrictionTest.*'
    done
    ;;
bench)
    install_missing "${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSOFTBOUND_TESTS=OFF >/dev/null
    cmake --build build-bench -j"$jobs"
    for bench in build-bench/*_bench; do [ -x "$bench" ] && "$bench"; done
    ;;
*)
    echo "usage: $0 play | editor | package | test | tsan | bench" >&2
    exit 2
    ;;
esac
