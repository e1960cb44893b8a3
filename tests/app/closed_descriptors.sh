#!/bin/sh
# The program started with standard input, output or error closed (`>&- 2>&-`, as some launchers
# and scripts start programs), in each of the seven ways, and the demo with all three closed, under
# a real X display server (Xvfb), with XDG_RUNTIME_DIR unset and a style nobody has, so that the
# toolkit says a line at start: the window maps and stays, and one SIGTERM closes it with status 0
# and its settings saved. A run with every descriptor open shows that the line is said.
# Exits 77 (skipped) where Xvfb cannot start.
# Usage: closed_descriptors.sh PROGRAM DEMO
set -u
. "$(dirname "$0")/program_end.sh"
program=$1
demo=$2
work=$(mktemp -d) || exit 1
trap 'stop_server; rm -rf "$work"' EXIT
. "$(dirname "$0")/under_display_server.sh"
# Copied away from the IMG folder the build makes beside it: it keeps its files below XDG_DATA_HOME.
cp "$program" "$work/bin/corvale-manager" || exit 1
cp "$demo" "$work/bin/corvale-manager-demo" || exit 1
home=$work/home
settings_name=CorvalezodidadudediradevorDeviceManager.kelnuconf
start_server

# Starts $name on the display with the descriptors $closed (some of 0 1 2) closed, those left open
# on /dev/null (0), $work/stdout (1) and $work/stderr (2): sets pid.
start_closed() {
  : >"$work/stdout"
  : >"$work/stderr"
  redirections="0</dev/null 1>'$work/stdout' 2>'$work/stderr'"
  for fd in $closed; do redirections="$redirections $fd>&-"; done
  eval "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR -u QT_LOGGING_CONF \
    -u QT_MESSAGE_PATTERN -u QT_FATAL_WARNINGS --default-signal=INT,TERM,HUP \
    HOME='$home' XDG_DATA_HOME='$work/data' TMPDIR='$work/tmp' XDG_CONFIG_HOME='$work/config' \
    XDG_CONFIG_DIRS='$work/no-system-config' QT_LOGGING_RULES= QT_STYLE_OVERRIDE=corvale-no-such-style \
    DBUS_SESSION_BUS_ADDRESS=disabled: \
    DISPLAY=$display '$work/bin/$name' $redirections &"
  pid=$!
}

# On a loaded machine the server may refuse a connection once it has named its display: the
# program then ends with status 1 before its window shows, and is started again on a new display.
# A window that closes by itself ends with status 0, and one that hangs does not end.
start_closed_mapped() {
  for attempt in 1 2 3; do
    start_closed
    while_it_runs $pid 600 window_mapped
    kill -0 $pid 2>/dev/null && break
    wait $pid
    status=$?
    [ $status -eq 1 ] || fail "$what: ended with status $status before its window stayed"
    echo "$what: ended with status 1 before its window showed: started again on a new display"
    kill_server
    start_server
  done
  await window_mapped
}

# run WHAT SETTINGS: the window maps and stays, SIGTERM closes it with status 0 and SETTINGS saved.
run() {
  what=$1
  rm -rf "$work/data/"* "$home/.local"
  start_closed_mapped
  # A close request read from the toolkit's own line would be taken at once.
  sleep 2
  kill -0 $pid 2>/dev/null && window_mapped || fail "$what: the window closed by itself"
  kill -TERM $pid
  end_of_program $pid
  status=$?
  [ $status -eq 0 ] || fail "$what: ended with status $status on SIGTERM, not 0"
  [ -s "$2" ] || fail "$what: no settings file saved"
  echo "$what: the window stayed; SIGTERM closed it, settings saved"
}

name=corvale-manager
program_settings=$work/data/corvale-manager/IMG/$settings_name
closed=
run "all open" "$program_settings"
grep -q corvale-no-such-style "$work/stderr" || fail "all open: the toolkit's line at start was not said"
for closed in 0 1 2 "0 1" "0 2" "1 2" "0 1 2"; do
  run "$name with $closed closed" "$program_settings"
done
name=corvale-manager-demo closed="0 1 2"
run "$name with $closed closed" "$home/.local/share/corvale-manager-demo/IMG/$settings_name"
