#!/usr/bin/env bash
# Plays every shipped level of a run folder under generated input and prints one line per level: frames
# played, the level changes the generated input caused (the game plays on in the level loaded), NaN seen,
# speed and the peak resident size. Fails if any level crashes or sees a NaN.
#
#   tools/level_runner/soak.sh RUN_FOLDER FRAMES [SEED]
set -uo pipefail
run=${1:?usage: soak.sh RUN_FOLDER FRAMES [SEED]}
frames=${2:?usage: soak.sh RUN_FOLDER FRAMES [SEED]}
seed=${3:-1}
cd "$run" || exit 2
status=0
for level in levels/*.lvl; do
    name=$(basename "$level")
    report=$(/usr/bin/time -f "peak %M KB" ./level_runner --level "levels\\$name" --random-input "$seed" \
        --frames "$frames" --keep-going 2>&1)
    code=$?
    summary=$(grep -E '^(frames|level changes|nan|speed):|^peak' <<<"$report" | sed 's/: / /' | paste -sd '|' -)
    printf '%-14s %s\n' "$name" "${summary//|/ · }"
    if ((code != 0)); then
        echo "$name: the runner failed with code $code" >&2
        grep -v -E '^(level|frames|ended|outcome|hash|nan|speed):|^peak' <<<"$report" | tail -n 20 >&2
        status=1
    fi
done
exit $status
