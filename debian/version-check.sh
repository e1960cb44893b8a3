#!/bin/sh
# Stops the build when the upstream part of the package's version (the changelog's newest entry)
# is not the project's (project(VERSION) in CMakeLists.txt, which the program reports) or when the
# AppStream listing's newest release is not the project's version.
#   sh debian/version-check.sh PACKAGE_VERSION CMAKE_CACHE
#   sh debian/version-check.sh --upstream PACKAGE_VERSION    prints the upstream part
#
# The upstream part is the version without an epoch ("1:"), without a Debian revision (from the
# last "-") and without everything from the first "+" or "~" on. Debian marks a rebuild of the same
# source by a suffix that starts so (a binNMU's "+b1", a local build's "+local1", a backport's
# "~bpo12+1", a stable update's "+deb12u1"), and project(VERSION) is digits and dots only, so the
# cut never shortens a version of the project: "1.0.1" stays "1.0.1" and stops a build of 1.0.
set -eu
upstream() { printf '%s\n' "$1" | sed 's/^[0-9]*://; s/-[^-]*$//; s/[+~].*//'; }
if [ "$1" = --upstream ]; then
  upstream "$2"
  exit 0
fi
project=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$2")
listed=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' dist/*.metainfo.xml | head -n 1)
if [ "$(upstream "$1")" != "$project" ] || [ "$listed" != "$project" ]; then
  echo "The project's version is $project, but the newest entry of debian/changelog is $1 (upstream" \
    "part $(upstream "$1")) and the newest release of the AppStream listing $listed: give the new" \
    "version an entry in both." >&2
  exit 1
fi
