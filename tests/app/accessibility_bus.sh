#!/bin/sh
# The demo as a blind or keyboard-only user meets it, through the desktop's accessibility bus: a
# session bus and at-spi2-core's bus launcher of the test's own, the toolkit's bridge on, the demo
# under Xvfb driven by xdotool's key presses alone and read with pyatspi (accessibility_bus.py):
# once with its own headset (recognition, the update, the restore, a language change, the close)
# and once with a HID headset that has a settings grid (About and a help cell pressed through their
# actions, which answer at once while their dialogs open; a check cell toggled and saved; the close),
# and with it once more for a reader that starts listening to the focus while a cell has it.
# Each run ends with status 0 and leaves nothing in its temporary folder; the buses, and what they
# started, end with the test.
# Exits 77 (skipped) where Xvfb, the session bus, the launcher, xdotool or pyatspi is missing.
# Usage: accessibility_bus.sh DEMO EXIT_MARK_LIBRARY [event_counts [check]]
# With event_counts, the same two runs print the events each action sends (event_counts.py); with
# check as well, they fail where an action sends more than a screen reader can take in.
set -u
. "$(dirname "$0")/program_end.sh"
demo=$1
exit_mark_library=$2
driver="$(dirname "$0")/${3:-accessibility_bus}.py"
driver_option=${4:-}
python=/usr/bin/python3
work=$(mktemp -d) || exit 1
trap 'stop_buses; stop_server; rm -rf "$work"' EXIT
. "$(dirname "$0")/under_display_server.sh"
. "$(dirname "$0")/accessibility_bus_up.sh"

buses_or_skip xdotool
$python -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed"; exit 77; }

cp "$demo" "$work/bin/corvale-manager-demo" || exit 1
name=corvale-manager-demo
# No home folder: the demo works in a temporary folder of its own, which must be gone after it.
home="$work/no-home"
start_xvfb
start_buses

with="DBUS_SESSION_BUS_ADDRESS=$address QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1"
failed=0
# run WHAT [DEMO OPTIONS...]: the demo started with the options and driven through WHAT.
run() {
  what=$1
  shift
  options="$*"
  start_mapped
  in_foreground env $bus_env DBUS_SESSION_BUS_ADDRESS=$address timeout 1200 $python "$driver" $pid "$what" $driver_option
  driven=$?
  end_driven_program
  left=$(ls -A "$work/tmp")
  if [ $driven -eq 0 ] && [ -n "$left" ]; then
    echo "$what: left in the temporary folder: $left"
    failed=1
  fi
  rm -rf "$work/tmp/"*
}

run update
run grid --product 0x6010 1.2
# A reader that starts listening with the focus in the grid: only this driver can start deaf to it.
[ -n "${3:-}" ] || run late --product 0x6010 1.2
exit $failed
