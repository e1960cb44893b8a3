#!/bin/sh
# Stops the build when the package's version (the changelog's newest entry) is not the project's
# (project(VERSION) in CMakeLists.txt, which the program reports) or not the newest release of
# the AppStream listing.
#   sh debian/version-check.sh PACKAGE_VERSION CMAKE_CACHE
set -eu
project=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$2")
listed=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' dist/*.metainfo.xml | head -n 1)
if [ "$1" != "$project" ] || [ "$listed" != "$project" ]; then
  echo "The project's version is $project, but the newest entry of debian/changelog is $1 and the" \
    "newest release of the AppStream listing $listed: give the new version an entry in both." >&2
  exit 1
fi
