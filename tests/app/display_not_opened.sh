#!/bin/sh
# The demo with no home folder makes its private temporary folder before it opens the display; when
# the display cannot be opened it says so in one line, ends with status 1 and leaves nothing of that
# folder behind: for a display that is not there, a Wayland display of no such name, and the
# screenshot walk, which leaves no folder for its pictures either.
# Usage: display_not_opened.sh DEMO
set -u
demo=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failed=0
for case in "DISPLAY=:4711" "WAYLAND_DISPLAY=nosuch" "DISPLAY=:4711 --screenshots $work/shots"; do
  mkdir "$work/tmp"
  set -- $case
  variable=$1
  shift
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/no-such-home" TMPDIR="$work/tmp" \
    "$variable" "$demo" "$@" 2>&1)
  status=$?
  left=$(ls -A "$work/tmp")
  echo "$case: status $status, said: $out"
  if [ $status -ne 1 ] || [ "$(printf '%s\n' "$out" | wc -l)" -ne 1 ] ||
     ! printf '%s' "$out" | grep -q 'cannot open the display'; then
    echo "$case: expected one line saying it cannot open the display, and status 1"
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
  rm -rf "$work/tmp"
done
exit $failed
