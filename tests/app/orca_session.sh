# Sourced by the scripts that run Orca on the buses of their own (start_buses of
# accessibility_bus_up.sh, which sets address), after under_display_server.sh with the display
# started: Orca speaks through speech-dispatcher's dummy output (no sound device) and records each
# utterance in its debug file, $work/orca.debug. Every home, settings, cache and runtime folder of
# theirs is in $work. Orca runs in a process namespace of its own: it refuses to start beside
# another Orca of the same user (the developer's screen reader, another test's), which it finds by
# process name among the user's processes, and there it sees none of them.
# orca_missing says what is missing for Orca, if anything; stop_orca_session, for the exit trap,
# ends what start_orca_session started.

orca_groups=''
orca_env="HOME=$work/orca-home XDG_CONFIG_HOME=$work/orca-config XDG_DATA_HOME=$work/orca-data
  XDG_CACHE_HOME=$work/orca-cache XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_DIRS=/etc/xdg TMPDIR=$work/tmp
  GSETTINGS_BACKEND=memory"
if [ "$(id -u)" -eq 0 ]; then
  orca_namespace="unshare --pid --fork --mount-proc"
else
  orca_namespace="unshare --map-current-user --pid --fork --mount-proc"
fi

# orca_missing: prints what keeps Orca from running here, nothing where it can.
orca_missing() {
  for tool in speech-dispatcher orca unshare; do
    command -v $tool >/dev/null 2>&1 || { echo "$tool is not installed"; return; }
  done
  [ -x /usr/lib/speech-dispatcher-modules/sd_dummy ] || { echo "speech-dispatcher's dummy module is missing"; return; }
  $orca_namespace true 2>/dev/null || echo "no process namespace of the test's own for Orca (unshare)"
}

# orca_helper LOG COMMAND...: COMMAND in a process group of its own (so that what it starts ends
# with it) on the test's session bus, its output in LOG; sets helper.
orca_helper() {
  log=$1
  shift
  # shellcheck disable=SC2086
  env $orca_env DISPLAY=$display DBUS_SESSION_BUS_ADDRESS=$address setsid "$@" >"$log" 2>&1 &
  helper=$!
  orca_groups="$helper $orca_groups"
}

# speech-dispatcher, then Orca, which is up once it has said something.
start_orca_session() {
  mkdir -p "$work/orca-home" "$work/orca-config/speech-dispatcher" "$work/orca-data/orca" "$work/orca-cache" || exit 1
  printf '%s\n' 'AddModule "dummy" "sd_dummy" ""' 'DefaultModule dummy' 'AudioOutputMethod "libao"' \
    >"$work/orca-config/speech-dispatcher/speechd.conf"
  orca_helper "$work/speech.log" speech-dispatcher --run-single --timeout 0 \
    --config-dir "$work/orca-config/speech-dispatcher" --communication-method unix_socket --socket-path default \
    --log-dir "$work/orca-cache"
  while_it_runs $helper 600 "[ -S '$work/runtime/speech-dispatcher/speechd.sock' ]" ||
    fail "speech-dispatcher did not start: $(cat "$work/speech.log")"
  # Written line by line, so that what Orca said is there as soon as it said it.
  printf 'import orca.debug\nif orca.debug.debugFile:\n    orca.debug.debugFile.reconfigure(line_buffering=True)\n' \
    >"$work/orca-data/orca/orca-customizations.py"
  : >"$work/orca.debug"
  orca_helper "$work/orca.log" $orca_namespace orca --debug-file="$work/orca.debug"
  while_it_runs $helper 1200 "grep -q 'SPEECH OUTPUT' '$work/orca.debug'" ||
    fail "Orca did not start: $(cat "$work/orca.log")"
}

stop_orca_session() {
  # shellcheck disable=SC2086
  end_groups $orca_groups
  orca_groups=''
}
