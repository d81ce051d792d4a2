#!/bin/sh
# Signs a program with Authenticode, SHA-256: sign.sh IN OUT DESCRIPTION URL (IN and OUT may be one file).
# The certificate with its key is the PKCS#12 file named by SIGN_PFX, its password is SIGN_PASSWORD
# (empty when it has none); SIGN_TIMESTAMP_URL, when set, names an RFC 3161 time-stamping server.
# The password reaches osslsigncode through a file only this user can read, removed when the script
# ends: never on a command line, which other users and build logs can see.
# On failure OUT is removed, so that no unsigned program stands where a signed one is expected.
set -eu
in=$1 out=$2 description=$3 url=$4
if [ -z "${SIGN_PFX:-}" ] || [ ! -f "$SIGN_PFX" ]; then
  echo "sign.sh: SIGN_PFX must name the PKCS#12 (.pfx) file of the signing certificate" >&2
  rm -f "$out"
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
set -- sign -pkcs12 "$SIGN_PFX" -h sha256 -n "$description" -i "$url"
if [ -n "${SIGN_PASSWORD:-}" ]; then
  (umask 077 && printf '%s' "$SIGN_PASSWORD" >"$work/password")
  set -- "$@" -readpass "$work/password"
fi
if [ -n "${SIGN_TIMESTAMP_URL:-}" ]; then set -- "$@" -ts "$SIGN_TIMESTAMP_URL"; fi
if ! osslsigncode "$@" -in "$in" -out "$work/signed" >"$work/log" 2>&1; then
  cat "$work/log" >&2
  rm -f "$out"
  exit 1
fi
mv -f "$work/signed" "$out"
