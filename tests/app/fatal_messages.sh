#!/bin/sh
# The toolkit's messages made fatal by the user (QT_FATAL_WARNINGS, QT_FATAL_CRITICALS), counted as
# the toolkit counts them, for the program and for the demo without a home folder: with no display
# (an X display that is not there) and with one that opens (Xvfb). Each run has a Wayland display
# that is not there first (the toolkit's critical message, then its X platform), no runtime folder
# and a style of no such name (two warnings once the display opened). The toolkit aborts at the
# message its count reaches (status 134), or ends at its own word that no platform would start
# (status 1); that message is shown; the program's "cannot open the display" line is said once when
# the message says a display was not opened (the X one, or the Wayland one at its critical), and
# not at all for a warning once the X display opened; nothing is left in the temporary folder.
# Exits 77 (skipped) where Xvfb cannot start.
# Usage: fatal_messages.sh PROGRAM DEMO EXIT_MARK_LIBRARY
set -u
. "$(dirname "$0")/program_end.sh"
program=$1
demo=$2
exit_mark_library=$3
work=$(mktemp -d) || exit 1
trap 'stop_server; rm -rf "$work"' EXIT
. "$(dirname "$0")/under_display_server.sh"
cp "$program" "$work/bin/corvale-manager" || exit 1
cp "$demo" "$work/bin/corvale-manager-demo" || exit 1
# The aborts the user asks for leave no core behind.
ulimit -c 0
start_xvfb
opening=$display

failures=
# Each case: whether the display opens, the variable, the status, how often the program's line is
# said, and the toolkit's message it ends at.
while read -r opens variable expected lines toolkit; do
  display=:4711
  [ "$opens" = no ] || display=$opening
  for name in corvale-manager corvale-manager-demo; do
    home=$work/home
    [ $name = corvale-manager ] || home=$work/no-such-home
    with="WAYLAND_DISPLAY=nosuch XDG_RUNTIME_DIR= QT_STYLE_OVERRIDE=no-such-style $variable"
    start_program
    end_of_program $pid
    status=$?
    said=$(grep -c 'cannot open the display' "$work/stderr")
    # The toolkit's own stand-in for the runtime folder aside.
    left=$(ls -A "$work/tmp" | grep -v '^runtime-')
    rm -rf "$work/tmp" && mkdir "$work/tmp"
    problem=
    if [ $status -ne "$expected" ]; then
      problem="ended with status $status, not $expected"
    elif [ "$said" -ne "$lines" ]; then
      problem="said it cannot open the display $said times, not $lines"
    elif ! grep -q "$toolkit" "$work/stderr"; then
      problem="the toolkit's message was not shown: $toolkit"
    elif [ -n "$left" ]; then
      problem="left in the temporary folder: $left"
    fi
    echo "$name, display opens: $opens, $variable: status $status, its line said $said times${problem:+: $problem}"
    [ -z "$problem" ] && continue
    cat "$work/stderr"
    failures="$failures
$name, display opens: $opens, $variable: $problem"
  done
done <<EOF
no  QT_FATAL_WARNINGS=1   134 1 could not connect to display :4711
no  QT_FATAL_WARNINGS=yes 134 1 could not connect to display :4711
no  QT_FATAL_WARNINGS=2   1   1 could not connect to display :4711
no  QT_FATAL_CRITICALS=1  134 1 Failed to create wl_display
yes QT_FATAL_WARNINGS=1   134 0 XDG_RUNTIME_DIR not set
yes QT_FATAL_WARNINGS=yes 134 0 XDG_RUNTIME_DIR not set
yes QT_FATAL_WARNINGS=2   134 0 invalid style override
yes QT_FATAL_CRITICALS=1  134 1 Failed to create wl_display
EOF
[ -z "$failures" ] || { echo "these did not end as expected:$failures"; exit 1; }
