#!/usr/bin/env bash
# Builds the libFuzzer target (clang, AddressSanitizer + UndefinedBehaviorSanitizer, warnings
# as errors) and fuzzes the whole compile for SECONDS (default 60). A finding ends the run
# with a non-zero status; its input is written to ARTIFACTS (default build/fuzz/artifacts).
#
#   bash fuzz/run.sh [SECONDS] [CORPUS] [ARTIFACTS]
#   bash fuzz/run.sh --random [SECONDS] [CORPUS] [ARTIFACTS]
#
# The first form is CI's: it starts from the committed corpus alone (the tests' templates
# and the saved findings, fuzz/make_seeds.py) with a fixed seed, so its inputs follow from
# the checkout and a find is made again by running it again; the inputs it adds go to a
# CORPUS emptied first (default build/fuzz/corpus-fixed). With --random the seed is new
# each run and CORPUS (default build/fuzz/corpus) keeps what earlier runs found.
#
# Extra libFuzzer flags may follow in QUARN_FUZZ_FLAGS (for instance "-jobs=1 -workers=1"
# for a long run); CMAKE_BUILD_PARALLEL_LEVEL limits the build's parallel jobs, and
# QUARN_WARNINGS_AS_ERRORS=OFF lets a newer clang's warnings pass.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
random=false
if [ "${1:-}" = "--random" ]; then
  random=true
  shift
fi
seconds="${1:-60}"
build="$root/build/fuzz"
artifacts="${3:-$build/artifacts}"
python="${PYTHON:-python3}"
if "$random"; then
  corpus="${2:-$build/corpus}"
  seed_flag=""
else
  corpus="${2:-$build/corpus-fixed}"
  [ -n "${2:-}" ] || rm -rf "$corpus"
  seed_flag="-seed=1"
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUARN_BUILD_FUZZ=ON -DQUARN_BUILD_MODULE=OFF -DQUARN_BUILD_TESTS=OFF \
  -DQUARN_WARNINGS_AS_ERRORS="${QUARN_WARNINGS_AS_ERRORS:-ON}" \
  -DPython_EXECUTABLE="$(command -v "$python")" >/dev/null
cmake --build "$build" --target quarn_fuzz_compile

# The seeds are written afresh, so none of an older checkout stays among them.
rm -rf "$build/seeds"
"$python" "$root/fuzz/make_seeds.py" "$build/seeds"
mkdir -p "$corpus" "$artifacts"
# -max_len lets inputs grow to where a superlinear path exceeds the target's budget;
# -timeout catches an outright hang.
# shellcheck disable=SC2086
"$build/quarn_fuzz_compile" -max_total_time="$seconds" -max_len=16384 -timeout=10 \
  -dict="$root/fuzz/quarn.dict" -artifact_prefix="$artifacts/" -print_final_stats=1 \
  ${seed_flag} ${QUARN_FUZZ_FLAGS:-} "$corpus" "$build/seeds"
