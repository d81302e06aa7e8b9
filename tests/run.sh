#!/usr/bin/env bash
# Runs every test: the C++ unit tests through CTest, then the Python tests against the
# installed package. Needs the package installed (pip install .) and GoogleTest; pytest,
# Hypothesis and mypy are installed when missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
python="${PYTHON:-python3}"
build="$root/build/cpp-tests"

if [ ! -f /usr/include/gtest/gtest.h ] && command -v apt-get >/dev/null && [ "$(id -u)" = 0 ]; then
  apt-get update -qq && apt-get install -y -qq libgtest-dev >/dev/null
fi
"$python" -c 'import pytest' 2>/dev/null || "$python" -m pip install --quiet pytest
"$python" -c 'import hypothesis' 2>/dev/null || "$python" -m pip install --quiet hypothesis
"$python" -c 'import mypy' 2>/dev/null || "$python" -m pip install --quiet mypy

cmake -S "$root" -B "$build" -G Ninja -DQUARN_BUILD_TESTS=ON -DQUARN_BUILD_MODULE=OFF \
  -DPython_EXECUTABLE="$(command -v "$python")" >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

# Run from outside the checkout so the installed package is the one imported.
cd "$root/tests/python"
"$python" -m pytest -q -p no:cacheprovider .
