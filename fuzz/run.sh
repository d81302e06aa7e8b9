#!/usr/bin/env bash
# Builds the libFuzzer target (clang, AddressSanitizer + UndefinedBehaviorSanitizer) and
# fuzzes the whole compile for SECONDS (default 60), seeded from the tests' templates
# and the saved findings. A finding ends the run with a non-zero status; its input is
# written to ARTIFACTS (default build/fuzz/artifacts).
#
#   bash fuzz/run.sh [SECONDS] [CORPUS] [ARTIFACTS]
#
# Extra libFuzzer flags may follow in QUARN_FUZZ_FLAGS (for instance "-jobs=1 -workers=1"
# for a long run); CMAKE_BUILD_PARALLEL_LEVEL limits the build's parallel jobs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="$root/build/fuzz"
corpus="${2:-$build/corpus}"
artifacts="${3:-$build/artifacts}"
python="${PYTHON:-python3}"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUARN_BUILD_FUZZ=ON -DQUARN_BUILD_MODULE=OFF -DQUARN_BUILD_TESTS=OFF \
  -DPython_EXECUTABLE="$(command -v "$python")" >/dev/null
cmake --build "$build" --target quarn_fuzz_compile

"$python" "$root/fuzz/make_seeds.py" "$build/seeds"
mkdir -p "$corpus" "$artifacts"
# -max_len lets inputs grow to where a superlinear path exceeds the target's budget;
# -timeout catches an outright hang.
# shellcheck disable=SC2086
"$build/quarn_fuzz_compile" -max_total_time="$seconds" -max_len=16384 -timeout=10 \
  -dict="$root/fuzz/quarn.dict" -artifact_prefix="$artifacts/" -print_final_stats=1 \
  ${QUARN_FUZZ_FLAGS:-} "$corpus" "$build/seeds"
