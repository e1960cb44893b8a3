# Sourced by the scripts that start at-spi2-core's bus launcher on a session bus of their own
# ($address). accessibility_bus_up is true once the launcher owns its name and its bus answers: the
# registry, which a reader registers with first, is started on that bus by the first call. The
# launcher's name is asked after only once it has an owner: a call to it before would have the
# session bus start a second launcher, which takes the name from the test's own (that one then
# ends at once, with status 0).
accessibility_bus_up() {
  DBUS_SESSION_BUS_ADDRESS=$address dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true || return 1
  a11y_address=$(DBUS_SESSION_BUS_ADDRESS=$address dbus-send --session --print-reply=literal --dest=org.a11y.Bus \
    /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ')
  [ -n "$a11y_address" ] && dbus-send --bus="$a11y_address" --print-reply --dest=org.a11y.atspi.Registry \
    /org/a11y/atspi/registry org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1
}
