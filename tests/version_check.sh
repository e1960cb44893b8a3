#!/bin/sh
# debian/version-check.sh lets a rebuild of the project's version build (a binNMU, a local build, a
# backport, an epoch or a Debian revision) and stops any other upstream version, and a listing
# whose newest release is not the project's.
#
#   sh tests/version_check.sh [SOURCE_DIR]      (default: the folder above this script's)
script=$(cd "${1:-$(dirname "$0")/..}" && pwd)/debian/version-check.sh
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/dist"
cd "$scratch" || exit 1

# "changelog version | project(VERSION) | listing's newest release | builds or stops"
cases="1.0 | 1.0 | 1.0 | builds
1.0+local1 | 1.0 | 1.0 | builds
1.0+b1 | 1.0 | 1.0 | builds
1.0~bpo12+1 | 1.0 | 1.0 | builds
1.0+deb12u1 | 1.0 | 1.0 | builds
1:1.0-2 | 1.0 | 1.0 | builds
1.0.3+b2 | 1.0.3 | 1.0.3 | builds
1.1 | 1.0 | 1.0 | stops
1.0.1 | 1.0 | 1.0 | stops
1.01 | 1.0 | 1.0 | stops
0.9+b1 | 1.0 | 1.0 | stops
11.0 | 1.0 | 1.0 | stops
1.0 | 1.0 | 0.9 | stops
1.1 | 1.1 | 1.0 | stops"

failed=0
while IFS='|' read -r version project listed expected; do
  version=$(echo $version) project=$(echo $project) listed=$(echo $listed) expected=$(echo $expected)
  echo "CMAKE_PROJECT_VERSION:STATIC=$project" >CMakeCache.txt
  printf '<component>\n  <releases>\n    <release version="%s" date="2026-12-12"/>\n  </releases>\n</component>\n' \
    "$listed" >dist/example.metainfo.xml
  if sh "$script" "$version" CMakeCache.txt 2>message; then got=builds; else got=stops; fi
  if [ "$got" = "$expected" ]; then
    echo "ok: $version with project $project, listed $listed: $got"
  else
    echo "FAILED: $version with project $project, listed $listed: $got, expected to $expected"
    sed 's/^/    /' message
    failed=1
  fi
done <<EOF
$cases
EOF
exit $failed
