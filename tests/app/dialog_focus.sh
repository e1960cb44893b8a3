#!/bin/sh
# Under an X server with no window manager, the About box opened from "?" and closed by the
# keyboard hands the keyboard back to the main window: a space then presses "?" again, and Escape
# closes the box again. Nobody else would give the main window its focus back there.
# Exits 77 (skipped) where Xvfb or xdotool is missing.
# Usage: dialog_focus.sh DEMO EXIT_MARK_LIBRARY
set -u
. "$(dirname "$0")/program_end.sh"
demo=$1
exit_mark_library=$2
command -v xdotool >/dev/null 2>&1 || { echo "skipped: xdotool is not installed"; exit 77; }
work=$(mktemp -d) || exit 1
trap 'stop_server; rm -rf "$work"' EXIT
. "$(dirname "$0")/under_display_server.sh"
cp "$demo" "$work/bin/corvale-manager-demo" || exit 1
start_xvfb
name=corvale-manager-demo home=$work/home
start_mapped

windows() { DISPLAY=$display xdotool search --onlyvisible --class "$name" 2>/dev/null | wc -l; }
main=$(DISPLAY=$display xdotool search --onlyvisible --class "$name" | head -1)
# The first clicks may come while the window is still busy with its start, which refuses them.
tries=0
until [ "$(windows)" -eq 2 ]; do
  tries=$((tries + 1))
  [ $tries -le 50 ] || fail "no About box after a click on \"?\""
  DISPLAY=$display xdotool mousemove --window "$main" 12 12 click 1
  sleep 0.2
done
DISPLAY=$display xdotool key Escape
await '[ "$(windows)" -eq 1 ]'
DISPLAY=$display xdotool key space
await '[ "$(windows)" -eq 2 ]'
DISPLAY=$display xdotool key Escape
await '[ "$(windows)" -eq 1 ]'
kill -TERM $pid
end_of_program $pid
status=$?
[ $status -eq 0 ] || fail "ended with status $status"
echo "the About box closed by Escape left the keyboard on \"?\" in the main window, twice"
