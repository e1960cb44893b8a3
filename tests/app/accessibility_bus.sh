#!/bin/sh
# The demo as a blind or keyboard-only user meets it, through the desktop's accessibility bus: a
# session bus and at-spi2-core's bus launcher of the test's own, the toolkit's bridge on, the demo
# under Xvfb driven by xdotool's key presses alone and read with pyatspi (accessibility_bus.py):
# once with its own headset (recognition, the update, the restore, a language change, the close)
# and once with a HID headset that has a settings grid (About and a help cell pressed through their
# actions, which answer at once while their dialogs open; a check cell toggled and saved; the close).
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
launcher=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3
work=$(mktemp -d) || exit 1
bus='' a11y=''
# Each bus in a process group of its own, so that what it started ends with it.
stop_buses() {
  for group in $a11y $bus; do
    kill -- -$group 2>/dev/null
    wait $group 2>/dev/null
  done
  a11y='' bus=''
}
trap 'stop_buses; stop_server; rm -rf "$work"' EXIT
. "$(dirname "$0")/under_display_server.sh"
. "$(dirname "$0")/accessibility_bus_up.sh"

for tool in dbus-daemon dbus-send xdotool setsid; do
  command -v $tool >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -x $launcher ] || { echo "skipped: at-spi2-core's bus launcher is not installed"; exit 77; }
$python -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed"; exit 77; }

cp "$demo" "$work/bin/corvale-manager-demo" || exit 1
name=corvale-manager-demo
# No home folder: the demo works in a temporary folder of its own, which must be gone after it.
home="$work/no-home"
start_xvfb

: >"$work/bus-address"
# What the session bus starts on demand (a launcher of its own, a settings service) inherits its
# variables: kept in the test's folder, away from the user's and another run's.
bus_env="HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CACHE_HOME=$work/home/.cache DISPLAY=$display"
env $bus_env setsid dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus" --print-address=3 \
  3>"$work/bus-address" >"$work/bus.log" 2>&1 &
bus=$!
while_it_runs $bus 600 "[ -s '$work/bus-address' ]" || { cat "$work/bus.log"; fail "the session bus did not start"; }
address=$(head -n 1 "$work/bus-address")
env $bus_env DBUS_SESSION_BUS_ADDRESS=$address setsid $launcher --launch-immediately --a11y=1 >"$work/launcher.log" 2>&1 &
a11y=$!
while_it_runs $a11y 600 accessibility_bus_up || { cat "$work/launcher.log"; fail "the accessibility bus did not start"; }

with="DBUS_SESSION_BUS_ADDRESS=$address QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1"
failed=0
# run WHAT [DEMO OPTIONS...]: the demo started with the options and driven through WHAT.
run() {
  what=$1
  shift
  options="$*"
  start_mapped
  env $bus_env DBUS_SESSION_BUS_ADDRESS=$address timeout 1200 $python "$driver" $pid "$what" $driver_option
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
exit $failed
