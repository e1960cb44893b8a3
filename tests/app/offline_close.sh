#!/bin/sh
# The program closed (SIGTERM) once the check for a newer version has begun to look up its proxy's
# name, which tests/app/look_up_library.cpp answers:
# - a look-up that failed at once, as on a machine offline, left nothing running once its thread
#   has ended: the close returns from main, running the libraries' exit handlers;
# - one that still hangs may still be in the library: the close ends with _Exit, running none.
# Either way it ends with status 0 and its settings saved.
# Usage: offline_close.sh PROGRAM EXIT_MARK_LIBRARY LOOK_UP_LIBRARY
set -u
. "$(dirname "$0")/program_end.sh"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
mkdir "$work/home" "$work/runtime" "$work/bin" || exit 1
chmod 700 "$work/runtime"
# Copied away from the IMG folder the build makes beside it: it keeps its files below the home.
cp "$1" "$work/bin/corvale-manager" || exit 1

for look_up in fails hangs; do
  rm -rf "$work/home/.local" "$work/exit-mark" "$work/look-up"
  [ $look_up = hangs ] && look_ups=hang || look_ups=fail
  env -u XDG_DATA_HOME -u no_proxy -u NO_PROXY -u all_proxy -u ALL_PROXY HOME="$work/home" \
    XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen https_proxy=http://proxy.hangs.invalid:3128 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" LD_PRELOAD="$2:$3" \
    EXIT_MARK="$work/exit-mark" LOOK_UPS=$look_ups LOOK_UP_MARK="$work/look-up" \
    "$work/bin/corvale-manager" 2>"$work/stderr" &
  pid=$!
  comes_to $pid '[ -s "$work/look-up" ]' "$look_up: no look-up of the proxy's name began" "$work/stderr" || exit 1
  if [ $look_up = fails ]; then
    comes_to $pid '[ ! -d /proc/$pid/task/$(cat "$work/look-up") ]' "$look_up: the look-up's thread did not end" \
      "$work/stderr" || exit 1
  fi
  closed_and_saved $pid "$work/stderr" "$work/home" || { echo "$look_up: not closed in order"; exit 1; }
  if [ $look_up = fails ] && [ ! -e "$work/exit-mark" ]; then
    echo "$look_up: the close did not return from main: no exit handler ran"
    exit 1
  elif [ $look_up = hangs ] && [ -e "$work/exit-mark" ]; then
    echo "$look_up: the close ran the libraries' exit handlers under the transfer left to the look-up"
    exit 1
  fi
  echo "a look-up that $look_up: closed with status 0, settings saved, exit handlers $([ -e "$work/exit-mark" ] || echo "not ")run"
done
