#!/bin/sh
# make sign with a throwaway certificate made here: the uninstaller is signed before it is embedded,
# then the setup; osslsigncode verifies both against the throwaway authority, a changed byte fails the
# check, the password is left in no file and no log, and make verify recognises the signed setup as
# built from these sources (and the changed one as not).
# Usage: signing.sh TREE SITE_URL   (TREE: a configured build folder; its signed/ is replaced)
set -eu
TREE=$1 URL=$2
SIGN_SCRIPT=$(cd "$(dirname "$0")/../.." && pwd)/cmake/sign.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAILED: $*"; exit 1; }

# A certificate authority and a code-signing certificate of its own, valid for two days.
openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj "/CN=Throwaway Test Authority" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -keyout signer.key -out signer.csr -subj "/CN=Throwaway Code Signer" 2>/dev/null
printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >signer.ext
openssl x509 -req -in signer.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out signer.pem -days 2 \
  -extfile signer.ext 2>/dev/null
password="throwaway-$$-password"
password="$password" openssl pkcs12 -export -inkey signer.key -in signer.pem -certfile ca.pem -out signer.pfx \
  -passout env:password 2>/dev/null

mkdir tmp
rm -rf "$TREE/signed"
unset SIGN_TIMESTAMP_URL
SIGN_PFX="$work/signer.pfx" SIGN_PASSWORD="$password" TMPDIR="$work/tmp" \
  cmake --build "$TREE" --target sylv_signed_setup >build.log 2>&1 || { cat build.log; fail "the signed build failed"; }

check() {  # program, description: a valid SHA-256 signature with the product's description and site
  osslsigncode verify -in "$TREE/signed/$1" -CAfile ca.pem >verify.log 2>&1 || { cat verify.log; fail "$1 does not verify"; }
  grep -q "Text description: $2\$" verify.log || fail "$1 lacks the description \"$2\""
  grep -q "URL description: $URL\$" verify.log || fail "$1 lacks the site $URL"
  grep -q "Message digest algorithm *: SHA256" verify.log || fail "$1 is not signed with SHA-256"
  echo "$1: signature verified (\"$2\", $URL)"
}
check uninstall.exe "Sylv 2.8.7d.202 Uninstall"
check SylvSetup.exe "Sylv 2.8.7d.202 Setup"

python3 -c 'import sys; sys.exit(open(sys.argv[1], "rb").read() not in open(sys.argv[2], "rb").read())' \
  "$TREE/signed/uninstall.exe" "$TREE/signed/SylvSetup.exe" || fail "the signed setup does not carry the signed uninstaller"
echo "SylvSetup.exe carries the signed uninstaller"

python3 -c 'import sys; d = bytearray(open(sys.argv[1], "rb").read()); d[len(d) // 2] ^= 0x01; open(sys.argv[2], "wb").write(d)' \
  "$TREE/signed/SylvSetup.exe" tampered.exe
if osslsigncode verify -in tampered.exe -CAfile ca.pem >tampered.log 2>&1; then fail "a changed byte still verifies"; fi
echo "A changed byte fails the check"

VERIFY="$(dirname "$SIGN_SCRIPT")/verify-setup.sh"
cp "$TREE/signed/SylvSetup.exe" published.exe
sh "$VERIFY" "$TREE" published.exe >verified.log 2>&1 || { cat verified.log; fail "make verify rejects the signed setup"; }
grep -q "^SAME: without their signatures" verified.log || { cat verified.log; fail "make verify did not compare"; }
if sh "$VERIFY" "$TREE" tampered.exe >unverified.log 2>&1; then fail "make verify accepts the changed setup"; fi
grep -q "^DIFFERENT" unverified.log || { cat unverified.log; fail "make verify failed for another reason"; }
echo "make verify knows the signed setup, and not the changed one"

[ -z "$(ls -A tmp)" ] || fail "signing left files in the temporary folder: $(ls -A tmp)"
if grep -r -q -F -- "$password" build.log "$TREE"; then fail "the password stands in a file of the build or its log"; fi
echo "The password is in no kept file and no log"

SIGN_PFX="$work/signer.pfx" SIGN_PASSWORD=wrong sh "$SIGN_SCRIPT" "$TREE/signed/uninstall.exe" wrong.exe x "$URL" \
  >wrong.log 2>&1 && fail "a wrong password signed"
[ ! -e wrong.exe ] || fail "a failed signing left its output"
echo "A wrong password fails and leaves no program"
