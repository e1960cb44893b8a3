#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors,
# and runs every test; then builds the test programs that run threads with ThreadSanitizer and
# runs them again, built with a version of their own (2.3.4) so that a place that keeps its own
# number in place of the project's fails them; last makes the Debian package, checks it
# (scripts/package_check.sh), shows that the check fails packages that lost what they promise
# (tests/altered_packages.sh), and installs, runs and purges it in a fresh Debian 12 root
# (scripts/install_check.sh, as root).
# Installs the Debian packages it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh $(cat scripts/packages.txt)
build=${BUILD_DIR:-build-test}
jobs=${JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen

# Runs every test of the build folder here. Under CI=true a test that did not run (skipped, as
# where a tool it needs is missing) fails the run, named: CI must not pass a test unheard.
run_tests() {
  local log status=0
  log=$(mktemp)
  ctest --output-on-failure -j "$jobs" | tee "$log" || status=1
  if [ "${CI:-}" = true ] && grep -q '^The following tests did not run:' "$log"; then
    echo "FAILED, as CI=true: these tests did not run:"
    sed -n '/^The following tests did not run:/,/^$/p' "$log" | sed '1d'
    status=1
  fi
  rm -f "$log"
  return $status
}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCORVALE_WERROR=ON -DCORVALE_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
cmake --build "$build" -j "$jobs"
(
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  cd "$build"
  run_tests
)

tsan="$build-tsan"
cmake -S . -B "$tsan" -DCMAKE_BUILD_TYPE=Debug -DCORVALE_WERROR=ON -DCORVALE_TSAN=ON \
  -DCORVALE_BENCHMARKS=OFF -DCORVALE_VERSION=2.3.4 -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
cmake --build "$tsan" -j "$jobs"
(
  # The programs carry their run-time options themselves (tools/tsan_options.cpp).
  cd "$tsan"
  run_tests
)

packaged=$(mktemp -d)
trap 'rm -rf "$packaged"' EXIT
PACKAGE_DIR=$packaged CORVALE_WERROR=ON JOBS=$jobs bash scripts/package.sh >"$packaged/build.log" 2>&1 || {
  cat "$packaged/build.log"
  exit 1
}
deb=$(tail -n 1 "$packaged/build.log")
bash scripts/package_check.sh "$deb"
bash tests/altered_packages.sh "$deb"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO bash scripts/install_check.sh "$deb"
