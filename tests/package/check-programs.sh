#!/usr/bin/env bash
# Runs the programs of the package that make-package.sh unpacked, from where the package put them:
# kelmo --version and one table, then gui-kelmo on Xvfb under openbox, driven by key strokes through one
# run and closed with Alt+F4. A decoy kelmo first on PATH fails if it is ever started, so the run shows
# that the installed gui-kelmo uses the kelmo installed beside it. Checks that the window belongs to the
# desktop entry (its window class), the table gui-kelmo received, its exit status 0 and that it removed its
# result file.
# Usage: check-programs.sh WORK_DIR VERSION
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

work=${1:?usage: check-programs.sh WORK_DIR VERSION}
version=${2:?usage: check-programs.sh WORK_DIR VERSION}
bin="$work/root/usr/bin"
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# shellcheck source=../e2e/x11-session.sh
source "$here/../e2e/x11-session.sh"
require_tools check-programs Xvfb xauth openbox xdotool xprop
start_virtual_display check-programs

# kelmo on its own.
if [ "$("$bin/kelmo" --version)" != "kelmo $version" ]; then
    fail "kelmo --version says '$("$bin/kelmo" --version)', expected 'kelmo $version'"
fi
# Protons of 100 MeV in water: 50 lines up to 100 MeV, and the CSDA range of 7.718 cm of the
# NIST PSTAR table within 1 %.
table="$work/water-table"
"$bin/kelmo" -a 1 -e 100 -z 1 -c 1,1,0.111894 -c 16,8,0.888106 -d 1 -n 50 -o "$table"
lines=$(wc -l <"$table")
read -r last_energy_MeV last_range_cm _ < <(tail -n 1 "$table")
if [ "$lines" -ne 50 ]; then fail "kelmo wrote $lines lines instead of 50"; fi
if [ "$last_energy_MeV" != 1.000000e+02 ]; then fail "the table ends at $last_energy_MeV MeV, not 100"; fi
if ! awk -v r="$last_range_cm" 'BEGIN { exit !(r > 7.64 && r < 7.80) }'; then
    fail "the range of a 100 MeV proton in water is $last_range_cm cm, expected 7.718 cm within 1 %"
fi
# The Python module, where Debian's python3 finds the packages it installs (here below the unpacked root):
# the same range from the module.
if [ -n "${KELMO_PYTHON_MODULE:-}" ]; then
    module_range_cm=$(cd "$work" && PYTHONPATH="$work/root/usr/lib/python3/dist-packages" /usr/bin/python3 -c '
import kelmo
water = kelmo.Target([(1, 1, 0.111894), (16, 8, 0.888106)], 1.0)
assert kelmo.__file__.startswith("'"$work"'/root/"), kelmo.__file__
print(f"{kelmo.table(kelmo.Particle(1, 1), water, 100.0, points=50)[1][-1]:.6e}")') ||
        fail "/usr/bin/python3 cannot import the package's kelmo module"
    if [ "${module_range_cm:-}" != "$last_range_cm" ]; then
        fail "the package's Python module gives a range of ${module_range_cm:-nothing} cm, kelmo $last_range_cm cm"
    fi
fi
if [ "$failed" -ne 0 ]; then exit 1; fi

scratch=$(mktemp -d)
remove_at_exit "$scratch"
mkdir "$scratch/decoy" "$scratch/temp"
cat >"$scratch/decoy/kelmo" <<'DECOY'
#!/bin/sh
touch "$(dirname "$0")/started"
echo "kelmo: error: this is the decoy on PATH, not the kelmo beside gui-kelmo" >&2
exit 1
DECOY
chmod +x "$scratch/decoy/kelmo"

export TEMP="$scratch/temp"
export PATH="$scratch/decoy:$PATH"
start_session "$scratch"

"$bin/gui-kelmo" &
pid=$!
end_at_exit "$pid"
window=$(wait_for_window "GUI-Kelmo" "$E2E_WAIT_SECONDS" "$pid")
wait_for_focus "$window"

# Desktops match the window to its desktop entry by the window class.
wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = //p')
startup_class=$(sed -n 's/^StartupWMClass=//p' "$work/root/usr/share/applications/gui-kelmo.desktop")
if [ "$wm_class" != "\"gui-kelmo\", \"$startup_class\"" ]; then
    fail "the window's class is $wm_class, the desktop entry expects \"$startup_class\""
fi

run_alpha_in_graphite
# The run ends with the table in TEMP, or with the decoy started; E2E_WAIT_SECONDS at most.
for _ in $(seq $((E2E_WAIT_SECONDS * 50))); do
    if [ -e "$TEMP/kelmo.out" ] || [ -e "$scratch/decoy/started" ]; then break; fi
    sleep 0.02
done
# Read the table while the window is open: it is removed when the window closes.
result=$(cat "$TEMP/kelmo.out" 2>/dev/null || true)
press alt+F4

status=0
wait_for_exit "$pid" || status=$?

if [ -e "$scratch/decoy/started" ]; then fail "gui-kelmo started the kelmo on PATH, not the one beside it"; fi
expected=$("$bin/kelmo" -a 4 -e 10 -z 2 -c 12,6,1.000000 -d 2.26)
if [ "$result" != "$expected" ]; then
    fail "gui-kelmo's result file is not kelmo's table for a 10 MeV alpha in graphite; its first lines:"
    head -n 3 <<<"$result" >&2
fi
if [ "$status" -ne 0 ]; then fail "gui-kelmo exited with $status, expected 0"; fi
if [ -e "$TEMP/kelmo.out" ]; then fail "the result file $TEMP/kelmo.out was not removed at the close"; fi

if [ "$failed" -eq 0 ]; then echo "check-programs: passed"; fi
exit "$failed"
