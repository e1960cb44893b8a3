#!/bin/sh
# The program, and the demo without a home folder (so that it works in a private temporary folder),
# under a Wayland compositor (weston's headless one): the compositor killed under the mapped window
# ends it with status 1, with no abort on the way out and without running the libraries' exit
# handlers, shows the toolkit's line about the broken connection, and leaves nothing in the
# temporary folder.
# Exits 77 (skipped) where weston cannot start.
# Usage: compositor_lost.sh PROGRAM DEMO EXIT_MARK_LIBRARY
set -u
. "$(dirname "$0")/program_end.sh"
program=$1
demo=$2
exit_mark_library=$3
work=$(mktemp -d) || exit 1
trap 'stop_server; rm -rf "$work"' EXIT
server=weston
. "$(dirname "$0")/under_display_server.sh"
cp "$program" "$work/bin/corvale-manager" || exit 1
cp "$demo" "$work/bin/corvale-manager-demo" || exit 1

for name in corvale-manager corvale-manager-demo; do
  home=$work/home
  [ $name = corvale-manager ] || home=$work/no-such-home
  start_server
  start_mapped
  kill_server
  end_of_program $pid
  ended_in_order $? || fail "$name, the compositor killed: $problem"
  echo "$name, the compositor killed: it ended with status 1"
done
