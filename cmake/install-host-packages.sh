#!/bin/sh
# Installs the host packages the build and the tests need, only when one is missing.
set -e
need=""
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

have_cmd i686-w64-mingw32-g++-posix || need="$need g++-mingw-w64-i686 binutils-mingw-w64-i686"
have_pkg wine32:i386 || need="$need wine wine32:i386 wine64"
have_cmd Xvfb || need="$need xvfb"
[ -f /usr/src/googletest/CMakeLists.txt ] || need="$need googletest"
[ -f /usr/share/i18n/locales/ru_RU ] || need="$need locales"
have_cmd cmake || need="$need cmake"
have_cmd python3 || need="$need python3"
# The build's reader of Windows programs; cmake/pe_file.py runs under Debian's own python3 for it.
/usr/bin/python3 -c "import pefile" 2>/dev/null || need="$need python3-pefile"
# XXH3-64 checksums of the payload: the header compiled into the setup, the module for the build's tool.
[ -f /usr/include/xxhash.h ] || need="$need libxxhash-dev"
/usr/bin/python3 -c "import xxhash" 2>/dev/null || need="$need python3-xxhash"
have_cmd montage || need="$need imagemagick"
have_cmd osslsigncode || need="$need osslsigncode"
have_cmd openssl || need="$need openssl"
# The package manager's manifests are checked against their JSON schemas.
have_pkg python3-jsonschema || need="$need python3-jsonschema"
have_pkg python3-yaml || need="$need python3-yaml"
# Real Japanese, Korean and Chinese glyphs in the test prefixes (Wine's own fallback has no Latin).
have_pkg fonts-wqy-microhei || need="$need fonts-wqy-microhei"
# make bench times a store-only NSIS installer of the same payload beside the setup.
have_cmd makensis || need="$need nsis"

[ -z "$need" ] && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "Installing:$need"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $need
