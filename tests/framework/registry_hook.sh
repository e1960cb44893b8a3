#!/bin/sh
# The registry's listeners as the window sees them, with the toolkit's bridge on under Xvfb, a
# session bus and an accessibility bus of the test's own (registry_hook_program.cpp): the bridge's
# listener changes are taken over on the toolkit the project is built with, also when the bridge
# came up before the framework's first window; with no client, or one that hears no focus, the
# window acts as for no reader, taken over or not; a client listening to the focus alone is a reader.
# A reader that comes while the focus moves, before the window has heard of it, hears the move.
# With a reader on the bus, the news of a toolkit widget no window of the framework's stands for goes
# by, and an event raised while the bridge handles another goes through the window's gate.
# Exits 77 (skipped) where Xvfb, the buses or python3-pyatspi is missing.
# Usage: registry_hook.sh REGISTRY_HOOK
set -u
. "$(dirname "$0")/../app/program_end.sh"
program=$1
python=/usr/bin/python3
work=$(mktemp -d) || exit 1
client=
stop_client() {
  [ -z "$client" ] || { kill $client 2>/dev/null; wait $client 2>/dev/null; }
  client=
}
trap 'stop_client; stop_buses; stop_server; rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM
. "$(dirname "$0")/../app/under_display_server.sh"
. "$(dirname "$0")/../app/accessibility_bus_up.sh"

buses_or_skip
$python -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed"; exit 77; }
start_xvfb
start_buses

failed=0
# check EVENT MODE WANTED: the program, with a client of the registry listening to EVENT (none when
# empty) and MODE (hook, refuse or late), prints WANTED.
check() {
  if [ -n "$1" ]; then
    : >"$work/client"
    env $bus_env DBUS_SESSION_BUS_ADDRESS=$address $python -c '
import sys, time, pyatspi
pyatspi.Registry.registerEventListener(lambda event: None, sys.argv[1])
open(sys.argv[2], "w").write("listening")
time.sleep(600)' "$1" "$work/client" &
    client=$!
    while_it_runs $client 600 "[ -s '$work/client' ]" || { echo "the client for $1 did not register"; exit 1; }
  fi
  said=$(env $bus_env DBUS_SESSION_BUS_ADDRESS=$address QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    QT_ACCESSIBILITY=1 timeout 120 "$program" $2 2>"$work/stderr")
  status=$?
  stop_client
  verdict "client '$1', $2" "$3"
}

# verdict WHAT WANTED: the program, which ended with status and printed said, printed WANTED.
verdict() {
  if [ $status -ne 0 ] || [ "$said" != "$2" ]; then
    echo "$1: said '$said' (status $status), wanted '$2'"
    cat "$work/stderr"
    failed=1
  else
    echo "$1: $said"
  fi
}

# arrival: the program runs with no client, then a client comes that listens to the focus, and the
# move the client's listener brought about reaches it.
arrival() {
  ready="$work/ready"
  rm -f "$ready" "$ready.heard"
  env $bus_env DBUS_SESSION_BUS_ADDRESS=$address QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    QT_ACCESSIBILITY=1 timeout 120 "$program" arrival "$ready" >"$work/said" 2>"$work/stderr" &
  shown=$!
  while_it_runs $shown 600 "[ -e '$ready' ]"
  env $bus_env DBUS_SESSION_BUS_ADDRESS=$address $python -c '
import sys, pyatspi
def heard(event):
    if event.detail1 and event.source.name == "second":
        open(sys.argv[1], "w").write("heard")
        pyatspi.Registry.stop()
pyatspi.Registry.registerEventListener(heard, "object:state-changed:focused")
pyatspi.Registry.start()' "$ready.heard" &
  client=$!
  wait $shown
  status=$?
  stop_client
  said=$(cat "$work/said")
  verdict "a client come as the focus moves" 'hooked=1 listens=0 told'
}

check '' hook 'hooked=1 listens=0'
check '' refuse 'hooked=0 listens=0'
check '' late 'hooked=1 listens=0'
check object:text-changed hook 'hooked=1 listens=0'
check object:text-changed refuse 'hooked=0 listens=0'
check focus: hook 'hooked=1 listens=1'
check focus: refuse 'hooked=0 listens=1'
check object:state-changed:focused hook 'hooked=1 listens=1'
check object: names 'hooked=1 listens=1 named'
check object: nested 'hooked=1 listens=1 raised=1 unfiltered=0'
arrival
exit $failed
