#!/bin/sh
# A dialog closed by the keyboard hands the keyboard back to the main window, under an X server
# with no window manager (nobody else would give the main window its focus back) and under
# openbox: after each close the X focus is on the main window (and, under openbox, it is the
# active window), and the keys go on there. About opens from "?" (a click first, then space on it
# again), the language dialog from the context menu (the menu key, Down to its item, space); each
# is closed by Escape.
# Exits 77 (skipped) where Xvfb or xdotool is missing; the openbox half is skipped without openbox.
# Usage: dialog_focus.sh DEMO EXIT_MARK_LIBRARY [ROUNDS]
# ROUNDS (default 1) opens and closes each dialog that many times under each: under load, as
# `stress-ng --cpu $((4 * $(nproc)))` makes it, the focus must come back every time.
set -u
. "$(dirname "$0")/program_end.sh"
demo=$1
exit_mark_library=$2
rounds=${3:-1}
command -v xdotool >/dev/null 2>&1 || { echo "skipped: xdotool is not installed"; exit 77; }
work=$(mktemp -d) || exit 1
trap 'stop_openbox; stop_server; rm -rf "$work"' EXIT
. "$(dirname "$0")/under_display_server.sh"
cp "$demo" "$work/bin/corvale-manager-demo" || exit 1
name=corvale-manager-demo home=$work/home

windows() { DISPLAY=$display xdotool search --onlyvisible --class "$name" 2>/dev/null | wc -l; }
focus() { DISPLAY=$display xdotool getwindowfocus 2>/dev/null; }
active() { DISPLAY=$display xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '{ print $NF }'; }

# The main window, once the dialog closed, has the X focus and, under a window manager, is its
# active window; waits 30 s at most, as a loaded machine may take some seconds.
back_in_main() {
  if ! while_it_runs $pid 300 "[ \"\$(focus)\" = $main ]"; then
    fail "$wm, $1: the X focus is on $(focus), not on the main window $main (active: $(active))"
  fi
  [ "$wm" = "no window manager" ] && return 0
  while_it_runs $pid 300 "[ \"\$(active)\" = $(printf '0x%x' $main) ]" ||
    fail "$wm, $1: the active window is $(active), not the main window $main"
}

# key NAMES... pressed in the window that has the X focus.
key() { DISPLAY=$display xdotool key "$@"; }

# Waits until a dialog of the demo, not the main window, has the X focus: a loaded machine maps a
# dialog a while before it takes the keyboard, and a key pressed meanwhile goes to the main window.
dialog_focused() {
  await 'f=$(focus); [ "$f" != "$main" ] && DISPLAY=$display xdotool search --onlyvisible --class "$name" 2>/dev/null | grep -qx "$f"'
}

# One program under the display's window manager ($wm), its dialogs opened and closed $rounds times.
dialogs() {
  start_mapped
  main=$(DISPLAY=$display xdotool search --onlyvisible --class "$name" | head -1)
  # The first clicks may come while the window is still busy with its start, which refuses them.
  tries=0
  until [ "$(windows)" -eq 2 ]; do
    tries=$((tries + 1))
    [ $tries -le 50 ] || fail "$wm: no About box after a click on \"?\""
    DISPLAY=$display xdotool mousemove --window "$main" 12 12 click 1
    sleep 0.2
  done
  dialog_focused
  key Escape
  await '[ "$(windows)" -eq 1 ]'
  back_in_main "About opened by a click, closed by Escape"
  for round in $(seq "$rounds"); do
    key space
    await '[ "$(windows)" -eq 2 ]'
    dialog_focused
    key Escape
    await '[ "$(windows)" -eq 1 ]'
    back_in_main "About opened by space on \"?\", closed by Escape (round $round)"
    # The menu opens on its first item (About...); the language is the third, past the online help.
    key Menu
    await '[ "$(windows)" -eq 2 ]'
    key Down Down space
    await 'DISPLAY=$display xdotool search --onlyvisible --name "Manager Software Language" >/dev/null 2>&1'
    dialog_focused
    key Escape
    await '[ "$(windows)" -eq 1 ]'
    back_in_main "the language dialog chosen by space in the context menu, closed by Escape (round $round)"
  done
  kill -TERM $pid
  end_of_program $pid
  status=$?
  [ $status -eq 0 ] || fail "$wm: ended with status $status"
  echo "$wm: About and the language dialog, each closed by Escape $((rounds + 1)) and $rounds times, left the keyboard in the main window"
}

start_xvfb
wm="no window manager"
dialogs
if command -v openbox >/dev/null 2>&1; then
  start_openbox
  wm=openbox
  dialogs
else
  echo "skipped under openbox: openbox is not installed"
fi
