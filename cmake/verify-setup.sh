#!/bin/sh
# make verify SETUP=FILE: whether a published SylvSetup.exe was built from these sources (with the
# same build settings). An unsigned setup must equal build/bin/SylvSetup.exe byte for byte. A signed
# one must, without its signature, equal this build's setup around the uninstaller it carries, and that
# uninstaller, without its signature, this build's uninstaller. The signatures themselves are shown as
# osslsigncode reads them against the system's certificate authorities.
# Usage: verify-setup.sh BUILD_DIR SETUP   (replaces BUILD_DIR/signed)
set -eu
BUILD=$1 SETUP=$2
TOOLS=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
differ() { echo "DIFFERENT: $1"; exit 1; }
unsigned_copy() {  # program, copy, what it is: the program without its signature
  if "$TOOLS/pe_file.py" signed "$1"; then
    if osslsigncode verify -in "$1" >"$work/verify.log" 2>&1; then state="valid"
    else state="NOT valid against this system's certificate authorities"; fi
    signer=$(grep -m1 "Subject:" "$work/verify.log" | sed 's/.*Subject: *//')
    echo "  $3: signed by $signer, signature $state"
    osslsigncode remove-signature -in "$1" -out "$2" >/dev/null 2>&1
  else
    cp "$1" "$2"
  fi
}

cp "$SETUP" "$work/published.exe"
if ! "$TOOLS/pe_file.py" signed "$work/published.exe"; then
  cmp -s "$work/published.exe" "$BUILD/bin/SylvSetup.exe" || differ "$SETUP is not $BUILD/bin/SylvSetup.exe"
  echo "SAME: $SETUP is byte for byte the setup these sources build"
  exit 0
fi
echo "$SETUP is signed:"
"$TOOLS/pe_file.py" resource "$work/published.exe" EXE UNINSTALL "$work/carried.exe" || differ "$SETUP carries no uninstaller"
"$TOOLS/pe_file.py" resource "$BUILD/bin/SylvSetup.exe" EXE UNINSTALL "$work/built.exe"
unsigned_copy "$work/carried.exe" "$work/carried-unsigned.exe" "the uninstaller it carries"
cmp -s "$work/carried-unsigned.exe" "$work/built.exe" || differ "the uninstaller it carries is not the one these sources build"
unsigned_copy "$work/published.exe" "$work/setup-unsigned.exe" "the setup"
# This build's setup around the carried (signed) uninstaller: newer than what the signing step makes it
# from, so that the build takes it as it is.
rm -rf "$BUILD/signed"
mkdir -p "$BUILD/signed"
cp "$work/carried.exe" "$BUILD/signed/uninstall.exe"
cmake --build "$BUILD" --target sylv_setup_with_signed_uninstaller >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 2; }
cmp -s "$work/setup-unsigned.exe" "$BUILD/signed/unsigned/SylvSetup.exe" ||
  differ "without its signature, $SETUP is not the setup these sources build around its uninstaller"
echo "SAME: without their signatures, $SETUP and the uninstaller it carries are what these sources build"
