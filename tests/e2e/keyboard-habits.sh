#!/usr/bin/env bash
# The real gui-kelmo on a real X server (Xvfb) under openbox, driven by the keyboard habits of the platform
# its window was drawn for: Return on "Add" and on "Run Kelmo"; F10, and Alt pressed and released alone,
# into the menu bar for File/Save, Help/About and File/Exit; the About box active as soon as it appears,
# its OK taking Return. A fake kelmo beside the program records what it was given.
# Usage: keyboard-habits.sh PATH/TO/gui-kelmo
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=x11-session.sh
source "$here/x11-session.sh"
gui=${1:?usage: keyboard-habits.sh PATH/TO/gui-kelmo}
require_tools keyboard-habits Xvfb xauth openbox xdotool xprop xwininfo
start_virtual_display keyboard-habits

# A fake kelmo beside the program records its arguments and answers with a small result table.
start_program_with_fake_kelmo "$gui" '0.5 0.001 900\n1 0.002 800\n'
fail() { echo "FAIL: $*" >&2; exit 1; }

# Alpha particles of 10 MeV in graphite, with Return on "Add" and on "Run Kelmo". The focus walks A, Z,
# E, Clear, the component's A, Z, W, Add, the density, Clear, Del Element, Clear All, the list and Run.
type_text 4;    press Tab
type_text 2;    press Tab
type_text 10;   press Tab Tab
type_text 12;   press Tab
type_text 6;    press Tab
type_text 1;    press Tab Return Tab
type_text 2.26; press Tab Tab Tab Tab Tab Return
wait_for_file "$work/arguments"
wait_for_file "$TEMP/kelmo.out"
expected=$(printf '%s\n' -a 4 -e 10 -z 2 -c 12,6,1.000000 -d 2.26 -o "$TEMP/kelmo.out")
[ "$(cat "$work/arguments")" = "$expected" ] || fail "kelmo received: $(cat "$work/arguments")"

# File/Save through F10: the dialog takes a name typed into it and Return.
press F10 Down Return
dialog=$(wait_for_window "Save As")
wait_for_focus "$dialog"
type_text "$work/saved.dat"; press Return
wait_for_file "$work/saved.dat"
cmp -s "$work/saved.dat" "$TEMP/kelmo.out" || fail "File/Save did not copy the result"
wait_for_focus "$window"

# Help/About through Alt alone: the box is the active window at once, and Return on OK hides it.
# X can report the main window active a moment before Qt has taken the activation itself; an Alt pressed in
# that moment never reaches the menu bar (seen once in ten runs beside a build). Then Escape, and once more.
press alt
press Right Right Down Return
if ! about=$(wait_for_window "About" 15 "$pid"); then
    echo "keyboard-habits: Alt alone opened no menu within 15 s; once more after Escape" >&2
    press Escape Escape
    wait_for_focus "$window"
    press alt
    press Right Right Down Return
    about=$(wait_for_window "About" "$E2E_WAIT_SECONDS" "$pid")
fi
wait_for_focus "$about" || fail "the About box was not activated when it appeared"
press Return
wait_until_hidden "$about" || fail "Return on OK did not hide the About box"
wait_for_focus "$window"

# File/Exit through F10.
press F10 Down Down Return
status=0
wait_for_exit "$pid" || status=$?
[ "$status" -eq 0 ] || fail "gui-kelmo exited with $status, expected 0"
[ ! -e "$TEMP/kelmo.out" ] || fail "the result file $TEMP/kelmo.out was not deleted"
echo "keyboard-habits: passed"
