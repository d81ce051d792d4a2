#!/bin/sh
# make sign with a throwaway certificate made here: the uninstaller is signed before it is embedded,
# then the setup; osslsigncode verifies both against the throwaway authority, a changed byte of the
# carried uninstaller and one of the setup outside it each fail the check, the password is left in no
# file and no log, and make verify recognises the signed setup as built from these sources (and
# neither changed one).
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

# The offset of the signed uninstaller's bytes in the signed setup, found by its bytes: a check of what
# the setup carries, not of where the file's layout happens to put it.
carried_at=$(python3 -c 'import sys; print(open(sys.argv[2], "rb").read().find(open(sys.argv[1], "rb").read()))' \
  "$TREE/signed/uninstall.exe" "$TREE/signed/SylvSetup.exe")
[ "$carried_at" -gt 4096 ] || fail "the signed setup does not carry the signed uninstaller after its own code"
carried_size=$(wc -c <"$TREE/signed/uninstall.exe")
echo "SylvSetup.exe carries the signed uninstaller ($carried_size bytes at $carried_at)"

flip() {  # program, offset, copy: the program with the byte at offset changed
  python3 -c 'import sys; d = bytearray(open(sys.argv[1], "rb").read()); d[int(sys.argv[2])] ^= 0x01; open(sys.argv[3], "wb").write(d)' \
    "$1" "$2" "$3"
}
# One byte in the middle of the carried uninstaller, and one of the setup outside it: halfway from the
# start of the file to the uninstaller, past the headers.
flip "$TREE/signed/SylvSetup.exe" $((carried_at + carried_size / 2)) changed-uninstaller.exe
flip "$TREE/signed/SylvSetup.exe" $((carried_at / 2)) changed-setup.exe
for changed in changed-uninstaller.exe changed-setup.exe; do
  if osslsigncode verify -in $changed -CAfile ca.pem >changed.log 2>&1; then fail "$changed still verifies"; fi
done
"$(dirname "$SIGN_SCRIPT")/pe_file.py" resource changed-uninstaller.exe EXE UNINSTALL carried.exe
if osslsigncode verify -in carried.exe -CAfile ca.pem >changed.log 2>&1; then
  fail "the changed uninstaller that the setup carries still verifies"
fi
echo "A changed byte of the carried uninstaller, or of the setup outside it, fails the check"

VERIFY="$(dirname "$SIGN_SCRIPT")/verify-setup.sh"
cp "$TREE/signed/SylvSetup.exe" published.exe
sh "$VERIFY" "$TREE" published.exe >verified.log 2>&1 || { cat verified.log; fail "make verify rejects the signed setup"; }
grep -q "^SAME: without their signatures" verified.log || { cat verified.log; fail "make verify did not compare"; }
expect_different() {  # program, the comparison that must tell it apart
  if sh "$VERIFY" "$TREE" "$1" >unverified.log 2>&1; then fail "make verify accepts $1"; fi
  grep -q "^DIFFERENT: $2" unverified.log || { cat unverified.log; fail "make verify did not find the change of $1"; }
}
expect_different changed-uninstaller.exe "the uninstaller it carries is not"
expect_different changed-setup.exe "without its signature"
echo "make verify knows the signed setup, and neither changed one"

[ -z "$(ls -A tmp)" ] || fail "signing left files in the temporary folder: $(ls -A tmp)"
if grep -r -q -F -- "$password" build.log "$TREE"; then fail "the password stands in a file of the build or its log"; fi
echo "The password is in no kept file and no log"

SIGN_PFX="$work/signer.pfx" SIGN_PASSWORD=wrong sh "$SIGN_SCRIPT" "$TREE/signed/uninstall.exe" wrong.exe x "$URL" \
  >wrong.log 2>&1 && fail "a wrong password signed"
[ ! -e wrong.exe ] || fail "a failed signing left its output"
echo "A wrong password fails and leaves no program"
