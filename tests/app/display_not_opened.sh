#!/bin/sh
# The demo with no home folder makes its private temporary folder before it opens the display; when
# the display cannot be opened it says so in one line, ends with status 1 and leaves nothing of that
# folder behind: for a display that is not there, a Wayland display of no such name, and the
# screenshot walk, which leaves no folder for its pictures either. With the toolkit's warnings made
# fatal the toolkit aborts at its own line about the display, as the user asked (status 134): the
# program's line is still said, and nothing is left either.
# Usage: display_not_opened.sh DEMO
set -u
demo=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
# The abort the user asks for leaves no core behind.
ulimit -c 0
failed=0
# Each case: its variables, then the demo's arguments.
for case in "DISPLAY=:4711" "WAYLAND_DISPLAY=nosuch XDG_RUNTIME_DIR=$work/runtime" \
  "DISPLAY=:4711 --screenshots $work/shots" "DISPLAY=:4711 QT_FATAL_WARNINGS=1" \
  "DISPLAY=:4711 QT_FATAL_WARNINGS=1 --screenshots $work/shots"; do
  mkdir -m 700 "$work/tmp" "$work/runtime"
  variables= arguments=
  for word in $case; do
    case $word in
      *=*) [ -n "$arguments" ] || { variables="$variables $word"; continue; } ;;
    esac
    arguments="$arguments $word"
  done
  # shellcheck disable=SC2086
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_FATAL_WARNINGS HOME="$work/no-such-home" \
    TMPDIR="$work/tmp" $variables "$demo" $arguments 2>&1)
  status=$?
  left=$(ls -A "$work/tmp")
  echo "$case: status $status, said: $out"
  case $case in
    *QT_FATAL_WARNINGS=1*) expected=134 lines=2 ;;
    *) expected=1 lines=1 ;;
  esac
  if [ $status -ne $expected ] || [ "$(printf '%s\n' "$out" | wc -l)" -ne $lines ] ||
     ! printf '%s' "$out" | grep -q 'cannot open the display'; then
    echo "$case: expected $lines line(s), one saying it cannot open the display, and status $expected"
    failed=1
  fi
  if [ -n "$left" ]; then
    echo "$case: left behind: $left"
    failed=1
  fi
  if [ -e "$work/shots" ]; then
    echo "$case: left the screenshot folder behind"
    failed=1
  fi
  rm -rf "$work/tmp" "$work/runtime"
done
exit $failed
