#!/usr/bin/env bash
# Installs what is missing, builds gui-kelmo and the bundled kelmo, and starts gui-kelmo.
set -euo pipefail
cd "$(dirname "$0")/.."

# Only what building and running need; scripts/test.sh installs the test tools.
bash scripts/setup-debian.sh build

build_dir=${BUILD_DIR:-build}
# A new build folder is made without the tests and benchmarks, whose libraries are test tools; a folder
# that exists (made by scripts/test.sh, say) keeps its settings.
options=()
if [ ! -f "$build_dir/CMakeCache.txt" ]; then options=(-DKELMO_BUILD_TESTS=OFF -DKELMO_BUILD_BENCHMARKS=OFF); fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
cmake --build "$build_dir" --target gui-kelmo kelmo

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "gui-kelmo: built in $build_dir/bin, but there is no display to show its window on" >&2
  echo "(DISPLAY and WAYLAND_DISPLAY are unset). Start it from a desktop session, or under Xvfb:" >&2
  echo "  xvfb-run $build_dir/bin/gui-kelmo" >&2
  exit 1
fi
exec "$build_dir/bin/gui-kelmo"
