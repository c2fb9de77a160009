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
  # (A virtual X server such as xvfb-run would start the program, but nobody could see its window.)
  echo "gui-kelmo: built in $build_dir/bin, but there is no display to show its window on" >&2
  echo "(DISPLAY and WAYLAND_DISPLAY are unset). To see the window:" >&2
  echo "  - run this script in a desktop session, or from another computer after logging in with 'ssh -X';" >&2
  echo "  - or start a VNC server here and watch its display with a VNC viewer, for example:" >&2
  echo "      sudo apt-get install tigervnc-standalone-server" >&2
  echo "      tigervncserver :1            # asks for a password the first time" >&2
  echo "      DISPLAY=:1 bash scripts/run.sh" >&2
  echo "    and point a VNC viewer at display :1 of this machine (port 5901)." >&2
  exit 1
fi
exec "$build_dir/bin/gui-kelmo"
