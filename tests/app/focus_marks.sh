#!/bin/sh
# With the toolkit's accessibility bridge on and nobody listening (the desktop's accessibility flag
# set, as an on-screen keyboard or a magnifier sets it, and no screen reader), and with a screen
# reader (Orca) listening, the window looks exactly as with no accessibility bus at all: the focus
# mark among it. Walks by keys alone under openbox on Xvfb; after each key the screen (xwd) once it
# has settled with no bus, which the same keys with a bus must reach. The first walk (pages, Tab
# round the window, the dialogs closed by Escape and by their default button) runs with no bus and
# then with the bridge on. While a reader listens, Tab stops at texts too (its user's alone), so
# the second walk, with no bus and then with Orca, takes no Tab past such a text: it goes by the
# focus the program places, through recognition (its new-firmware question closed by Escape and by
# YES), SAVE, the firmware update and the restore (each through to its result and the focus given
# back), and the dialogs closed by Escape and by their default button (page 5's help box, About, the
# language dialog).
# Exits 77 (skipped) where Xvfb, openbox, xdotool, xwd or the buses are missing; where Orca cannot
# run (speech-dispatcher, Orca or a process namespace for it missing) the second walk is left out,
# with a line saying why, and under CI=true the test fails with that line.
# Usage: focus_marks.sh DEMO EXIT_MARK_LIBRARY
# FOCUS_MARKS_KEEP names a folder where the no-bus walks' pictures are kept, and a later one's that
# differs. FOCUS_MARKS_WALK and FOCUS_MARKS_READER_WALK replace the walks' keys.
set -u
. "$(dirname "$0")/program_end.sh"
demo=$1
exit_mark_library=$2
work=$(mktemp -d) || exit 1
trap 'stop_orca_session; stop_buses; stop_openbox; stop_server; rm -rf "$work"' EXIT
. "$(dirname "$0")/under_display_server.sh"
. "$(dirname "$0")/accessibility_bus_up.sh"
. "$(dirname "$0")/orca_session.sh"
buses_or_skip xdotool xwd openbox
orca_missing=$(orca_missing)
python=/usr/bin/python3

cp "$demo" "$work/bin/corvale-manager-demo" || exit 1
name=corvale-manager-demo
home=$work/home
# The first walk: one key per step, each step's screen settled before the next key. NEXT by Return,
# recognition by space and its new-firmware question closed by Escape (the focus back on NEXT);
# Tab round the window and page 4 by its shortcut, whose look-up fails; the context menu's About
# closed by Escape and by Return (OK), its language dialog likewise; page 5 by its page tab: a
# radio chosen by space, its help box closed by Escape and by Return (OK), SAVE by space and its
# duty.
walk=${FOCUS_MARKS_WALK:-"Return space Escape
  Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab shift+Tab shift+Tab shift+Tab space
  Tab Tab Tab Tab Tab
  Menu space Escape Menu space Return
  Menu Down Down space Escape Menu Down Down space Return
  Tab Tab Tab Tab Tab space
  Tab Tab Tab Tab space shift+Tab shift+Tab Return Escape space Return
  Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space Tab"}
# The second walk, with no Tab past a text of the pages' outcomes: recognition by space and its
# question closed by Escape; page 3's NEXT (the focus the question left) to page 5, where Tab passes
# buttons alone: a radio chosen, its help box closed by Escape and by Return (OK), SAVE and its
# duty (the focus then on DEFAULT, placed by the program); NEW DEVICE to page 1 (the focus placed
# on the product picture) and on to page 2; About and the language dialog each closed by Escape
# and by Return; recognition again, its question closed by Return (YES) and the save dialog that
# follows by Escape; BACK to page 2 and recognition once more, YES, the save dialog closed by Return:
# the download and the update through to their result (the focus back on NEXT); page 4 by its
# shortcut, and RESTORE through to its result. KEY:window marks a key that opens a window whose
# picture is not kept (the save dialog's caret blinks); only the window is awaited.
reader_walk=${FOCUS_MARKS_READER_WALK:-"Return space Escape
  space Tab Tab Tab Tab Tab space
  shift+Tab shift+Tab Return Escape space Return
  shift+Tab shift+Tab shift+Tab shift+Tab space
  shift+Tab space space
  Menu space Escape Menu space Return
  Menu Down Down space Escape Menu Down Down space Return
  space Return:window Escape
  shift+Tab Return Tab space Return:window Return
  Tab space Tab space"}

# The screen as the user sees it: the root window, and each of the demo's windows on show on its
# own (the root's picture shows a dialog black).
picture() {
  {
    xwd -display $display -root -silent
    for shown in $(DISPLAY=$display xdotool search --onlyvisible --class "$name" 2>/dev/null); do
      xwd -display $display -id "$shown" -silent
    done
  } >"$1" 2>/dev/null
}

# Whether the window takes input: its close button's cross drawn black, not grey as while a duty
# runs; or a dialog or a menu on show, which does.
takes_input() {
  [ "$(DISPLAY=$display xdotool search --onlyvisible --class "$name" 2>/dev/null | wc -l)" -gt 1 ] && return 0
  level=$(xwd -display $display -id "$window" -silent 2>/dev/null | $python -c "$darkest" $((width - 24)) 7 16 2>/dev/null)
  [ -n "$level" ] && [ "$level" -lt 64 ]
}

# The grey level (0 to 255) of the darkest pixel in a square of an X window dump (xwd's format: its
# header big-endian, 32-bit pixels in the byte order the header gives). Usage: X Y SIDE
darkest='
import struct, sys
dump = sys.stdin.buffer.read()
header = struct.unpack(">25I", dump[:100])
size, width, height, order, bits, line, colours = (header[i] for i in (0, 4, 5, 7, 11, 12, 19))
x0, y0, side = (int(a) for a in sys.argv[1:4])
if bits != 32 or x0 + side > width or y0 + side > height:
    sys.exit(1)
start, form = size + 12 * colours, "<I" if order == 0 else ">I"
pixels = (struct.unpack_from(form, dump, start + y * line + x * 4)[0]
          for y in range(y0, y0 + side) for x in range(x0, x0 + side))
print(min(((p >> 16 & 255) + (p >> 8 & 255) + (p & 255)) // 3 for p in pixels))
'

# settled STEP KEY: once the screen changed from the step before's (the key taken), waits until it
# stays the same for two seconds while the window takes input, and keeps it as the step's picture.
# Else says which of the three it missed.
settled() {
  still_for=2000000000  # nanoseconds the screen stays the same to count as settled
  picture "$work/before"
  since=$(date +%s%N)
  changed=0
  [ "$1" -eq 0 ] && changed=1
  for _ in $(seq 600); do
    sleep 0.2
    picture "$work/now"
    if [ $changed -eq 0 ] && ! cmp -s "$work/now" "$pictures/$(($1 - 1))"; then
      changed=1
    fi
    if ! cmp -s "$work/now" "$work/before"; then
      mv "$work/now" "$work/before"
      since=$(date +%s%N)
    elif [ $changed -eq 1 ] && [ $(( $(date +%s%N) - since )) -ge "$still_for" ] && takes_input; then
      mv "$work/now" "$pictures/$1"
      return 0
    fi
  done
  if [ $changed -eq 0 ]; then
    missed="the screen unchanged since the step before"
  elif [ $(( $(date +%s%N) - since )) -lt "$still_for" ]; then
    missed="the screen still changing"
  else
    missed="the window not taking input (a duty under way)"
  fi
  fail "$way, $walk_name walk, step $1 ($2): the screen did not settle within two minutes: $missed"
}

# reached FILE: waits, five minutes at most, until the screen is FILE.
reached() {
  for _ in $(seq 1500); do
    picture "$work/now"
    cmp -s "$work/now" "$1" && return 0
    sleep 0.2
  done
  return 1
}

# at STEP KEY: the screen after the step, settled (no bus) or as it was then (the later walks).
at() {
  if [ "$way" = "no bus" ]; then
    settled $1 "$2"
    [ -z "${FOCUS_MARKS_KEEP:-}" ] || cp "$pictures/$1" "$FOCUS_MARKS_KEEP/$walk_name-no-bus-$1.xwd"
    return 0
  fi
  reached "$pictures/$1" && return 0
  [ -z "${FOCUS_MARKS_KEEP:-}" ] || picture "$FOCUS_MARKS_KEEP/$walk_name-$(echo "$way" | tr ' ' -)-$1.xwd"
  echo "$way, the screen after step $1 ($2) is not as with no bus"
  return 1
}

shown_windows() { DISPLAY=$display xdotool search --onlyvisible --class "$name" 2>/dev/null; }

# opened STEP KEY WINDOWS: waits, five minutes at most, until a window of the demo's that was not
# among WINDOWS (those on show before the key) shows and is the active one.
opened() {
  for _ in $(seq 1500); do
    new=$(shown_windows | grep -vxF "$3")
    if [ -n "$new" ] && [ "$(DISPLAY=$display xdotool getactivewindow 2>/dev/null)" = "$new" ]; then
      return 0
    fi
    sleep 0.2
  done
  echo "$way, no window opened after step $1 ($2)"
  return 1
}

# walk_as WAY NAME KEYS: the demo started (with the variables in `with`) and walked by KEYS, its
# pictures in $work/NAME.
walk_as() {
  way=$1 walk_name=$2 pictures=$work/$2
  mkdir -p "$pictures" || exit 1
  # Each from the same start: no settings file nor saved image of the walk before.
  rm -rf "$work/home" "$work/data" && mkdir "$work/home" "$work/data" || exit 1
  start_mapped
  width=$(xwininfo -display $display -id "$window" | awk '/Width:/ { print $2 }')
  at 0 "the start" || { kill -KILL $pid; exit 1; }
  step=1
  for key in $3; do
    case $key in
      *:window)
        before=$(shown_windows)
        DISPLAY=$display xdotool key "${key%:window}"
        opened $step "$key" "$before" || { kill -KILL $pid; exit 1; }
        ;;
      *)
        DISPLAY=$display xdotool key "$key"
        at $step "$key" || { kill -KILL $pid; exit 1; }
        ;;
    esac
    step=$((step + 1))
  done
  kill -TERM $pid
  end_of_program $pid
  status=$?
  [ $status -eq 0 ] || fail "$way: the demo ended with status $status"
}

start_xvfb
start_openbox
walk_as "no bus" first "$walk"
[ -n "$orca_missing" ] || walk_as "no bus" second "$reader_walk"
start_buses
with="DBUS_SESSION_BUS_ADDRESS=$address"
walk_as "with the bridge on and no client" first "$walk"
# Orca takes each key before the program does, and moves nothing of the program's on its own. The
# toolkit's bridge keeps a key event that Orca left unanswered past the bus's time-out (a leak of
# its own, under load): not the program's, so not looked for.
if [ -n "$orca_missing" ]; then
  # The first walk still counts; CI must not pass the second unheard.
  [ "${CI:-}" != true ] || fail "FAILED, as CI=true: the walk with Orca cannot run here: $orca_missing"
  echo "the walk with Orca skipped: $orca_missing"
else
  start_orca_session
  with="DBUS_SESSION_BUS_ADDRESS=$address ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0"
  walk_as "with Orca" second "$reader_walk"
fi
echo "$(ls "$work/first" | wc -l) pictures the same with the bridge on and no client as with no bus, $(ls "$work/second" 2>/dev/null | wc -l) with Orca"
