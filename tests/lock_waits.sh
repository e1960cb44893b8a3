#!/usr/bin/env bash
# The waits for a lock another process holds: apt's locks in scripts/apt_get.sh, the install
# check's own in scripts/install_check.sh. The test holds the lock itself, in a folder of its own
# (APT_LOCKS names apt's lock files, INSTALL_CHECK_CACHE the install check's folder), with a short
# bound: held past the bound, the script says what it waits for, waits the bound and gives up; let
# go within it, the script goes on once the lock is free. Stand-ins on PATH take the place of apt
# (refused while a lock is held, as apt is) and of what the install check does as root.
#
#   bash tests/lock_waits.sh apt|install_check
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'wait; rm -rf "$scratch"' EXIT
log=$scratch/log
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Holds lock file $1 in the background until let_go (120 s at the most), writing "let go" to the
# log as it lets go; returns once the lock is held. Sets holder to the holding process. No clock
# decides when: on a loaded machine a script may start seconds late.
hold() {
  rm -f "$scratch/held" "$scratch/go"
  flock -o "$1" sh -c ": >'$scratch/held'; n=0
    until [ -e '$scratch/go' ] || [ \$n -ge 2400 ]; do sleep 0.05; n=\$((n + 1)); done
    echo 'let go' >>'$log'" &
  holder=$!
  until [ -e "$scratch/held" ]; do sleep 0.05; done
}
let_go() { : >"$scratch/go"; }
# Lets go in the background once the script under test has said $1 (that it waits), 120 s at most.
let_go_when_said() {
  rm -f "$scratch/out"
  (n=0; until grep -q "$1" "$scratch/out" 2>/dev/null || [ $n -ge 2400 ]; do sleep 0.05; n=$((n + 1)); done; let_go) &
}

mkdir "$scratch/bin"
cat >"$scratch/bin/apt-get" <<'EOF'
#!/bin/sh
for lock in $APT_LOCKS; do
  flock -n "$lock" true || {
    echo "E: Could not get lock $lock. It is held by another process" >&2
    exit 100
  }
done
echo "apt-get $*" >>"$LOG"
EOF
printf '#!/bin/sh\nexec "$@"\n' >"$scratch/bin/sudo"
printf '#!/bin/sh\necho 0\n' >"$scratch/bin/id"
printf '#!/bin/sh\necho "mmdebstrap $*" >>"$LOG"\nexit 1\n' >"$scratch/bin/mmdebstrap"
chmod +x "$scratch/bin"/*
export PATH="$scratch/bin:$PATH" LOG=$log

# Runs "$@", its output in $scratch/out; sets status and took (milliseconds).
timed() {
  : >"$log"
  started=$(date +%s%N)
  "$@" >"$scratch/out" 2>&1
  status=$?
  took=$((($(date +%s%N) - started) / 1000000))
}

# Checks the run of case $1 that the lock held past its bound: gave up (status $3 = "nonzero" or a
# number) after waiting at least $2 seconds, saying $4, and the stand-in named $5 never ran.
gave_up() {
  case $3 in nonzero) [ $status -ne 0 ] ;; *) [ $status -eq "$3" ] ;; esac ||
    fail "$1: status $status"
  [ "$took" -ge $(($2 * 1000)) ] || fail "$1: gave up after $took ms, before $2 s"
  grep -q "$4" "$scratch/out" || fail "$1: did not say it waits: $(cat "$scratch/out")"
  ! grep -q "^$5" "$log" || fail "$1: went on while the lock was held: $(cat "$log")"
}

# Checks the run of case $1 that the lock let go within the bound: said $2 and then went on, the
# stand-in named $3 running after the lock was let go.
went_on() {
  grep -q "$2" "$scratch/out" || fail "$1: did not say it waits: $(cat "$scratch/out")"
  [ "$(sed -n '1p' "$log")" = "let go" ] && grep -q "^$3" "$log" ||
    fail "$1: did not go on after the lock was let go: $(cat "$log"); $(cat "$scratch/out")"
}

case ${1:-} in
  apt)
    export APT_LOCKS="$scratch/lock-frontend $scratch/lists-lock"
    # An update refused for the package lists' lock, which apt itself does not wait for.
    apt_update() { (. "$top/scripts/apt_get.sh" && apt_get update -qq); }
    hold "$scratch/lists-lock"
    said="^Waiting for another apt or dpkg (process $holder, flock) to let go of $scratch/lists-lock, at most"
    # The bound counts whole seconds of the shell's clock (SECONDS): at most 3, at least 2.
    APT_WAIT=3 timed apt_update
    let_go
    gave_up "held past the bound" 2 nonzero "$said 3 s" apt-get
    grep -q '^E: Could not get lock' "$scratch/out" || fail "apt's refusal not shown: $(cat "$scratch/out")"
    wait "$holder"

    hold "$scratch/lists-lock"
    said="^Waiting for another apt or dpkg (process $holder, flock) to let go of $scratch/lists-lock, at most"
    let_go_when_said "$said 60 s"
    APT_WAIT=60 timed apt_update
    [ $status -eq 0 ] || fail "let go within the bound: status $status: $(cat "$scratch/out")"
    went_on "let go within the bound" "$said 60 s" "apt-get .* update"
    ;;
  install_check)
    export INSTALL_CHECK_CACHE=$scratch/cache
    mkdir "$INSTALL_CHECK_CACHE"
    check() { env -u CORVALE_INSTALL_CHECK_LOCKED bash "$top/scripts/install_check.sh" "$scratch/none.deb"; }
    said="^waiting for another install check to end (it holds $INSTALL_CHECK_CACHE/lock), at most"

    hold "$INSTALL_CHECK_CACHE/lock"
    INSTALL_CHECK_WAIT=2 timed check
    let_go
    gave_up "held past the bound" 2 75 "$said 2 s" mmdebstrap
    grep -q "^$INSTALL_CHECK_CACHE/lock still held after 2 s" "$scratch/out" ||
      fail "did not say it gave up: $(cat "$scratch/out")"
    wait "$holder"

    hold "$INSTALL_CHECK_CACHE/lock"
    let_go_when_said "$said 60 s"
    INSTALL_CHECK_WAIT=60 timed check
    went_on "let go within the bound" "$said 60 s" mmdebstrap
    ;;
  *)
    echo "usage: $0 apt|install_check"
    exit 2
    ;;
esac
[ $failures -eq 0 ] && echo "ok: $1's lock waits"
