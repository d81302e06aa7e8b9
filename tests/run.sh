#!/usr/bin/env bash
# Runs every test: the C++ unit tests through CTest, then the Python tests against the
# installed package. Needs the package installed (pip install '.[test]'); GoogleTest and
# the test extra's packages are installed when missing. When the installed module is the
# one a build folder under build/ made (what `pip install .` leaves there), the C++ tests
# link that build's compiler instead of building it and tree-sitter a second time.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
python="${PYTHON:-python3}"

if [ ! -f /usr/include/gtest/gtest.h ] && command -v apt-get >/dev/null && [ "$(id -u)" = 0 ]; then
  apt-get update -qq && apt-get install -y -qq libgtest-dev >/dev/null
fi
for module in pytest hypothesis mypy numpy; do
  "$python" -c "import $module" 2>/dev/null || "$python" -m pip install --quiet "$module"
done

# Run from outside the checkout so that the installed package is the one looked at.
compiler_from="$(cd / && "$python" "$root/tools/installed_build.py" "$root/build")"
if [ -n "$compiler_from" ]; then
  build="$root/build/cpp-tests-linked"
else
  build="$root/build/cpp-tests"
fi

# The same build makes the module of the fault hook, which only the test of the internal
# error loads (QUARN_FAULT_HOOK_MODULE); every other test imports the installed one.
cmake -S "$root" -B "$build" -G Ninja -DQUARN_BUILD_TESTS=ON -DQUARN_BUILD_MODULE=ON \
  -DQUARN_FAULT_HOOK=ON -DQUARN_COMPILER_FROM="$compiler_from" \
  -DQUARN_WARNINGS_AS_ERRORS="${QUARN_WARNINGS_AS_ERRORS:-OFF}" \
  -DPython_EXECUTABLE="$(command -v "$python")" >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
hooked_module=("$build"/_native*.so)

# Run from outside the checkout so the installed package is the one imported.
cd "$root/tests/python"
QUARN_FAULT_HOOK_MODULE="${hooked_module[0]}" "$python" -m pytest -q -p no:cacheprovider .
