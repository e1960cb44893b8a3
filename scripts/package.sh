#!/usr/bin/env bash
# Makes the Debian package corvale-manager_<version>_<arch>.deb in the current folder (PACKAGE_DIR
# names another): the program built for release in build-pkg/ (PACKAGE_BUILD_DIR names another) with
# Debian's hardening flags, the files `cmake --install` puts under /usr, and the package's own
# changelog and lintian overrides. Depends holds what the shared-library check finds and the
# libraries the program opens itself (dist/deb/control). The version is project(VERSION)'s.
# Installs the Debian packages it needs first; prints the package's path last.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(cd "${PACKAGE_DIR:-.}" && pwd)
build=${PACKAGE_BUILD_DIR:-$top/build-pkg}
jobs=${JOBS:-$(nproc)}
umask 022
bash "$top/scripts/deps.sh" $(cat "$top/scripts/packages.txt")

# Release's -O3 in place of Debian's -O2, and no debugging information: the program is stripped.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP="-g -O2"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCORVALE_TESTS=OFF -DCORVALE_BENCHMARKS=OFF \
  -DCORVALE_WERROR="${CORVALE_WERROR:-OFF}" -DCMAKE_INSTALL_PREFIX=/usr -DCORVALE_UDEV_RULES_DIR=lib/udev/rules.d \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j "$jobs" --target corvale-manager

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
logged=$(dpkg-parsechangelog -l "$top/dist/deb/changelog" -S Version)
listed=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$top"/dist/*.metainfo.xml | head -n 1)
if [ "$logged" != "$version" ] || [ "$listed" != "$version" ]; then
  echo "The project's version is $version, but the newest entry of dist/deb/changelog is $logged and the" \
    "newest release of the AppStream listing $listed: give the new version an entry in both." >&2
  exit 1
fi

# dpkg's tools read debian/control and debian/changelog, and want the tree at debian/<package>.
work=$build/deb
root=$work/debian/corvale-manager
rm -rf "$work"
mkdir -p "$root/DEBIAN"
cp "$top/dist/deb/control" "$top/dist/deb/changelog" "$work/debian/"
DESTDIR=$root cmake --install "$build" --strip >/dev/null
gzip -9n "$root/usr/share/man/man1/corvale-manager.1"
gzip -9n <"$top/dist/deb/changelog" >"$root/usr/share/doc/corvale-manager/changelog.Debian.gz"
install -D -m 644 "$top/dist/deb/lintian-overrides" "$root/usr/share/lintian/overrides/corvale-manager"
(
  cd "$work"
  dpkg-shlibdeps -Tdebian/substvars debian/corvale-manager/usr/bin/corvale-manager
  dpkg-gencontrol -v"$version" -Tdebian/substvars -Pdebian/corvale-manager
  cd "$root"
  find usr -type f -print0 | sort -z | xargs -0 md5sum >DEBIAN/md5sums
)
deb=$out/corvale-manager_${version}_$(dpkg --print-architecture).deb
dpkg-deb --root-owner-group --build "$root" "$deb" >/dev/null
echo "$deb"
