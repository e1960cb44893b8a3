# Sourced by the scripts that install Debian packages. apt_get ARG... runs apt-get (through sudo
# when not root) and, while another apt or dpkg holds its locks (unattended upgrades at boot,
# another build's set-up), waits for it, at most APT_WAIT seconds (default 600), saying once what
# it waits for. apt waits for dpkg's lock itself (DPkg::Lock::Timeout), but not for the package
# lists' lock that "apt-get update" takes nor the downloads' lock: a run refused for a lock is
# tried again once the lock is free. Refused for a lock, apt has changed nothing yet. APT_LOCKS
# names other lock files to watch (a test's own).
apt_wait=${APT_WAIT:-600}
apt_said_wait=
apt_sudo=
[ "$(id -u)" -eq 0 ] || apt_sudo=sudo
apt_locks=${APT_LOCKS:-/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock}

# "PID LOCK" for the first of apt's locks that a process holds (apt and dpkg lock with fcntl, which
# /proc/locks lists by device and inode, as "fe:00:1234"); nothing when none is held.
apt_lock_holder() {
  for lock in $apt_locks; do
    [ -e "$lock" ] || continue
    file=$(printf '%02x:%02x:%s' $(stat -c '%Hd %Ld %i' "$lock"))
    pid=$(awk -v file="$file" '$2 != "->" && $6 == file { print $5; exit }' /proc/locks)
    [ -z "$pid" ] || { echo "$pid $lock"; return; }
  done
}

apt_say_wait() {
  [ -z "$apt_said_wait" ] || return 0
  set -- $(apt_lock_holder)
  [ $# -eq 2 ] || return 0
  echo "Waiting for another apt or dpkg (process $1, $(cat "/proc/$1/comm" 2>/dev/null)) to let go of" \
    "$2, at most $apt_wait s" >&2
  apt_said_wait=1
}

apt_get() {
  deadline=$((SECONDS + apt_wait))
  errors=$(mktemp)
  while :; do
    apt_say_wait
    if DEBIAN_FRONTEND=noninteractive $apt_sudo apt-get -o DPkg::Lock::Timeout="$apt_wait" "$@" 2>"$errors"; then
      status=0
      break
    fi
    status=1
    grep -q '^E: Could not get lock' "$errors" && [ $SECONDS -lt $deadline ] || break
    # Until the holder lets go; a lock taken again at once refuses the next try, which waits again.
    while [ -n "$(apt_lock_holder)" ] && [ $SECONDS -lt $deadline ]; do sleep 1; done
  done
  cat "$errors" >&2
  rm -f "$errors"
  return $status
}
