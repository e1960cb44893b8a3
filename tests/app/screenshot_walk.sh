#!/bin/sh
# The screenshot walk leaves the user's folders exactly as they were: every name, kind, mode, size,
# time and byte in the home folder is the same before and after, also with the folder an ordinary
# run keeps its settings in already there; nothing is left in the temporary folder, also when a
# signal ends the walk halfway. The list of its pictures going to a pipe whose reader has gone
# (`| head -1`) costs only the list.
# Usage: screenshot_walk.sh DEMO [LANGUAGE]
set -u
demo=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
own="$work/home/.local/share/corvale-manager-demo/IMG"
mkdir -p "$own" "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime"
printf 'keyManagerLanguage=Dutch\r\n' >"$own/CorvalezodidadudediradevorDeviceManager.kelnuconf"

listing() {
  (cd "$work/home" && find . -printf '%p %y %m %s %T@\n' | sort && find . -type f -exec sha256sum {} + | sort) >"$1"
}

listing "$work/before"
# A pipe with no reader: the one end opened, the other closed before the walk starts.
mkfifo "$work/list" || exit 1
exec 4<>"$work/list"
exec 3>"$work/list"
exec 4<&-
HOME=$work/home TMPDIR=$work/tmp XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen \
  "$demo" --screenshots "$work/shots" ${2:-0} >&3
status=$?
exec 3>&-
[ $status -eq 0 ] || { echo "the walk failed: status $status"; exit 1; }
listing "$work/after"
diff "$work/before" "$work/after" || { echo "the walk changed the home folder"; exit 1; }
left=$(ls -A "$work/tmp")
[ -z "$left" ] || { echo "left in the temporary folder: $left"; exit 1; }
[ -s "$work/shots/00-English-4-restore.png" ] || { echo "no picture of page 4"; exit 1; }
echo "home folder unchanged after a walk of $(ls "$work/shots" | wc -l) pictures, its list to a closed pipe"

# The walk of every language, ended by SIGTERM once it has taken its first picture.
. "$(dirname "$0")/program_end.sh"
HOME=$work/home TMPDIR=$work/tmp XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen \
  env --default-signal=TERM "$demo" --screenshots "$work/all-shots" >/dev/null 2>"$work/walk-stderr" &
pid=$!
tries=0
until [ -n "$(ls -A "$work/all-shots" 2>/dev/null)" ]; do
  tries=$((tries + 1))
  [ $tries -le 600 ] && kill -0 $pid 2>/dev/null || { echo "the walk took no picture"; exit 1; }
  sleep 0.1
done
kill -TERM $pid
end_of_program $pid
status=$?
[ $status -eq 143 ] || { echo "the walk ended by SIGTERM: status $status, not killed by SIGTERM"; exit 1; }
left=$(ls -A "$work/tmp")
[ -z "$left" ] || { echo "the walk ended by SIGTERM: left in the temporary folder: $left"; exit 1; }
echo "the walk ended by SIGTERM left nothing in the temporary folder"
