#!/bin/sh
# Makes the clean Wine prefix that every test run copies, and the glibc locales the tests use.
# Usage: make-template.sh BUILD_DIR
set -e
BUILD=$1
. "$(dirname "$0")/wine-env.sh"
TEMPLATE=$BUILD/wine/template
STAMP=$BUILD/wine/template.stamp
mkdir -p "$BUILD/wine" "$HOME" "$LOCPATH"

# The locales of the journeys: each language module under its own system, and a few more.
for loc in en_US ru_RU uk_UA kk_KZ zh_TW ja_JP de_DE be_BY bg_BG cs_CZ pl_PL fr_FR it_IT es_ES pt_BR ko_KR zh_CN; do
  [ -d "$LOCPATH/$loc.UTF-8" ] || localedef -i $loc -f UTF-8 "$LOCPATH/$loc.UTF-8" 2>/dev/null || true
done

[ -f "$STAMP" ] && exit 0
rm -rf "$TEMPLATE"
export WINEPREFIX=$TEMPLATE
# No display while the prefix is made: nothing needs one and nothing may open on the user's screen.
env -u DISPLAY wineboot -i >/dev/null 2>&1
# Wine links the user's Desktop, Documents and the like to $HOME, which every prefix of the build would
# share, and shows them as links: on Windows they are folders of their own. A journey makes the links it
# needs itself.
for folder in "$TEMPLATE"/drive_c/users/*/*; do
  [ -L "$folder" ] && rm "$folder" && mkdir "$folder"
done
# Without a window manager Wine waits 2 s each time a window is hidden unless it manages nothing.
env -u DISPLAY wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
# A program that crashes ends at once with its exit code and Wine's backtrace on its error output (in
# the test's log), instead of waiting on a crash dialog that nobody closes.
env -u DISPLAY wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
# Outside a CJK locale Wine answers the user-interface faces in the Japanese, Korean and Chinese
# character sets with a fallback font that lacks Latin letters and Hangul: name a full CJK font.
fonts=$BUILD/wine/font-substitutes.reg
{
  printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\r\n'
  for face in "Arial" "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI"; do
    for charset in 128 129 134 136; do
      printf '"%s,%s"="WenQuanYi Micro Hei,%s"\r\n' "$face" "$charset" "$charset"
    done
  done
} >"$fonts"
# Message boxes and other windows ask for the faces in the system's own character set: link the
# CJK font to them, so that a character they lack is taken from it.
links='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
for view in 32 64; do
  env -u DISPLAY wine reg import "$(winepath -w "$fonts" 2>/dev/null)" /reg:$view >/dev/null 2>&1
  for face in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI"; do
    env -u DISPLAY wine reg add "$links" /v "$face" /t REG_MULTI_SZ /d "wqy-microhei.ttc,WenQuanYi Micro Hei" \
      /f /reg:$view >/dev/null 2>&1
  done
done
# A CJK system names the CJK faces of Windows for its dialogs and boxes ("MS Shell Dlg" becomes
# "MS UI Gothic" under Japanese, for instance): let the CJK font answer to those names.
for face in "MS UI Gothic" "MS Gothic" "MS PGothic" "Yu Gothic UI" "Meiryo" "Gulim" "GulimChe" "Dotum" "Batang" \
  "Malgun Gothic" "SimSun" "NSimSun" "Microsoft YaHei" "Microsoft YaHei UI" "PMingLiU" "MingLiU" \
  "Microsoft JhengHei" "Microsoft JhengHei UI"; do
  env -u DISPLAY wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ \
    /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1
done
wineserver -w
touch "$STAMP"
