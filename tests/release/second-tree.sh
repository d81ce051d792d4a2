#!/bin/sh
# Builds the setup program alone in a second, fresh folder with the settings of the first build.
# Usage: second-tree.sh SOURCE_DIR TREE [-DSETTING=VALUE ...]
set -e
SOURCE=$1 TREE=$2
shift 2
rm -rf "$TREE"
cmake -S "$SOURCE" -B "$TREE" -DCMAKE_TOOLCHAIN_FILE="$SOURCE/cmake/mingw-i686.cmake" -DBUILD_TESTING=OFF "$@" >"$TREE.log" 2>&1 ||
  { cat "$TREE.log"; exit 1; }
cmake --build "$TREE" -j 4 --target SylvSetup >>"$TREE.log" 2>&1 || { cat "$TREE.log"; exit 1; }
echo "Built $TREE/bin/SylvSetup.exe"
