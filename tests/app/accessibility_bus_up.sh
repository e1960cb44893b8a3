# Sourced by the scripts that start at-spi2-core's bus launcher on a session bus of their own
# ($address), after under_display_server.sh and with the display started. accessibility_bus_up is
# true once the launcher owns its name and its bus answers: the registry, which a reader registers
# with first, is started on that bus by the first call. The launcher's name is asked after only
# once it has an owner: a call to it before would have the session bus start a second launcher,
# which takes the name from the test's own (that one then ends at once, with status 0).
accessibility_bus_up() {
  DBUS_SESSION_BUS_ADDRESS=$address dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true || return 1
  a11y_address=$(DBUS_SESSION_BUS_ADDRESS=$address dbus-send --session --print-reply=literal --dest=org.a11y.Bus \
    /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ')
  [ -n "$a11y_address" ] && dbus-send --bus="$a11y_address" --print-reply --dest=org.a11y.atspi.Registry \
    /org/a11y/atspi/registry org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1
}

# start_buses: a session bus and the launcher of the test's own in $work, the desktop's
# accessibility flag on; sets address and bus_env. What the session bus starts on demand (a
# launcher of its own, a settings service) inherits bus_env: kept in the test's folder, away from
# the user's and another run's. Each bus runs in a process group of its own, so that stop_buses
# ends what it started too.
launcher=/usr/libexec/at-spi-bus-launcher
bus='' a11y=''
start_buses() {
  bus_env="HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CACHE_HOME=$work/home/.cache DISPLAY=$display"
  : >"$work/bus-address"
  env $bus_env setsid dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus" --print-address=3 \
    3>"$work/bus-address" >"$work/bus.log" 2>&1 &
  bus=$!
  while_it_runs $bus 600 "[ -s '$work/bus-address' ]" || { cat "$work/bus.log"; fail "the session bus did not start"; }
  address=$(head -n 1 "$work/bus-address")
  env $bus_env DBUS_SESSION_BUS_ADDRESS=$address setsid $launcher --launch-immediately --a11y=1 >"$work/launcher.log" 2>&1 &
  a11y=$!
  while_it_runs $a11y 600 accessibility_bus_up || { cat "$work/launcher.log"; fail "the accessibility bus did not start"; }
}

stop_buses() {
  for group in $a11y $bus; do
    kill -- -$group 2>/dev/null
    wait $group 2>/dev/null
  done
  a11y='' bus=''
}

# Skips the test (77) where the buses cannot be started.
buses_or_skip() {
  for tool in dbus-daemon dbus-send setsid "$@"; do
    command -v $tool >/dev/null 2>&1 || cannot_run "$tool is not installed"
  done
  [ -x $launcher ] || cannot_run "at-spi2-core's bus launcher is not installed"
}
