#!/bin/sh
# The screen-reader layer's files include one another one way only, from the window's news down to
# the way out to the bridge: a ring of includes among them fails here, and tsort names its files.
# A file's .h and .cpp count as one. And the layer reaches the windows only through the interface it
# owns (WindowSide.h): a layer file that includes a header of the framework's from outside the layer,
# but for the two that know no window (when a call runs, value conversions), fails here, named.
# Usage: accessibility_layers.sh LAYER_FOLDER
set -eu
dir=$1
ls "$dir"/*.h >/dev/null
outside=$(grep -H '^#include "framework/' "$dir"/*.h "$dir"/*.cpp |
  grep -v -e '"framework/accessibility/' -e '"framework/toolkit/Later.h"' -e '"framework/toolkit/Convert.h"' || true)
if [ -n "$outside" ]; then
  echo "the layer includes headers of the windows':" >&2
  printf '%s\n' "$outside" >&2
  exit 1
fi
edges=$(for file in "$dir"/*.h "$dir"/*.cpp; do
  from=$(basename "${file%.*}")
  sed -n 's|^#include "framework/accessibility/\(.*\)\.h"$|\1|p' "$file" | sed "s|^|$from |"
done)
if [ -z "$edges" ]; then
  echo "no includes of the layer found in $dir" >&2
  exit 1
fi
printf '%s\n' "$edges" | tsort >/dev/null
