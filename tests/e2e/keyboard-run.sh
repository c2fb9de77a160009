#!/usr/bin/env bash
# The real gui-kelmo on a real X server (Xvfb) under openbox, driven by key strokes only: the particle,
# one target component, the density, Space on "Add" and on "Run Kelmo", then Alt+F4. A fake kelmo beside
# the program records what it was given. Checks the arguments, the exit status 0, that the window's frame
# stood at the screen's corner, and that the result file is gone after the close.
# Usage: keyboard-run.sh PATH/TO/gui-kelmo
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=x11-session.sh
source "$here/x11-session.sh"
gui=${1:?usage: keyboard-run.sh PATH/TO/gui-kelmo}
require_tools keyboard-run Xvfb xauth openbox xdotool xprop xwininfo
start_virtual_display keyboard-run

# A fake kelmo beside the program records its arguments and answers with a small result table.
start_program_with_fake_kelmo "$gui" '0.5 0.001 900\n1 0.002 800\n'

read -r frame_left frame_top _ _ < <(frame_geometry "$window")
if [ "$frame_left $frame_top" != "0 0" ]; then
    echo "FAIL: the window's frame stands at $frame_left,$frame_top instead of 0,0" >&2
    exit 1
fi

run_alpha_in_graphite
wait_for_file "$work/arguments"
wait_for_file "$TEMP/kelmo.out"
press alt+F4
status=0
wait_for_exit "$pid" || status=$?

expected=$(printf '%s\n' -a 4 -e 10 -z 2 -c 12,6,1.000000 -d 2.26 -o "$TEMP/kelmo.out")
failed=0
if [ "$(cat "$work/arguments")" != "$expected" ]; then
    echo "FAIL: kelmo received:" >&2; cat "$work/arguments" >&2
    echo "expected:" >&2; echo "$expected" >&2
    failed=1
fi
if [ "$status" -ne 0 ]; then echo "FAIL: gui-kelmo exited with $status, expected 0" >&2; failed=1; fi
if [ -e "$TEMP/kelmo.out" ]; then echo "FAIL: the result file $TEMP/kelmo.out was not deleted" >&2; failed=1; fi
if [ "$failed" -eq 0 ]; then echo "keyboard-run: passed"; fi
exit "$failed"
