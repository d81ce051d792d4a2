#!/bin/sh
# Copies a clean prefix for one run: Wine's own libraries (system32 and syswow64, 1.2 of its 1.3 GB)
# are hard links, since no run writes into them; everything else, the registry files above all (Wine
# rewrites them in place), is a real copy.
# Usage: copy-prefix.sh TEMPLATE NEW_PREFIX
set -e
from=$1; to=$2
mkdir -p "$to"
(cd "$from" && tar cf - --exclude=./drive_c/windows/system32 --exclude=./drive_c/windows/syswow64 .) |
  (cd "$to" && tar xf -)
for folder in system32 syswow64; do
  [ -d "$from/drive_c/windows/$folder" ] && cp -al "$from/drive_c/windows/$folder" "$to/drive_c/windows/$folder"
done
exit 0
