#!/bin/sh
# Two builds of the same sources must give the same bytes; on a difference, where it lies.
# Usage: same-bytes.sh FIRST.exe SECOND.exe
if cmp -s "$1" "$2"; then
  echo "Byte-identical: $1 and $2 ($(wc -c <"$1") bytes)"
  exit 0
fi
echo "The two builds differ ($(wc -c <"$1") and $(wc -c <"$2") bytes); first differing bytes (offset, octal values):"
cmp -l "$1" "$2" | head -20
echo "Sections of $1 (in file order):"
"$(dirname "$0")/../../cmake/pe_file.py" sections "$1"
exit 1
