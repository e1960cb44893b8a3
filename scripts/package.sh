#!/usr/bin/env bash
# Makes the Debian package corvale-manager_<version>_<arch>.deb and the source package it is built
# from (corvale-manager_<version>.dsc and .tar.xz) in the current folder (PACKAGE_DIR names
# another) the way Debian builds packages: dpkg-buildpackage on a copy of the source tree in
# build-pkg/ (PACKAGE_BUILD_DIR names another), after installing the Build-Depends of
# debian/control that are missing. CORVALE_WERROR=ON makes warnings errors; JOBS sets the number
# of jobs (default: nproc). Prints the package's path last.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(cd "${PACKAGE_DIR:-.}" && pwd)
build=${PACKAGE_BUILD_DIR:-$top/build-pkg}
jobs=${JOBS:-$(nproc)}
umask 022
bash "$top/scripts/deps.sh" dpkg-dev
if ! (cd "$top" && dpkg-checkbuilddeps >/dev/null 2>&1); then
  . "$top/scripts/apt_get.sh"
  apt_get update -qq
  apt_get build-dep -y -qq --no-install-recommends "$top" >/dev/null
fi

# The source as a packager gets it, without build folders or the checkout's own files; the build
# happens in it, and dpkg-buildpackage leaves its results in the folder above.
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
source=$build/corvale-manager-$version
rm -rf "$build"
mkdir -p "$source"
tar -C "$top" --exclude-vcs --exclude='./build*' --exclude=./IMG --exclude='./*.deb' \
  --exclude='./corvale-manager_*' -cf - . |
  tar -C "$source" -xf -
(
  cd "$source"
  CORVALE_WERROR=${CORVALE_WERROR:-OFF} DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" \
    dpkg-buildpackage -us -uc
) >&2
# File names leave out an epoch.
deb=corvale-manager_${version#*:}_$(dpkg --print-architecture).deb
cp "$build/corvale-manager_${version#*:}.dsc" "$build/corvale-manager_${version#*:}.tar.xz" "$out/"
cp "$build/$deb" "$out/$deb"
echo "$out/$deb"
