#!/bin/sh
# Turns the tests' screenshots into PNG files and lays the pictures of the sixteen languages out on
# one labelled contact sheet, build/screenshots/languages.png: a row per language, its own system's
# licence page, options page and completion message, then the same under an English system.
# Usage: contact-sheet.sh BUILD_DIR
BUILD=$1
SHOTS=$BUILD/screenshots
[ -d "$SHOTS" ] || exit 0
if ! command -v montage >/dev/null 2>&1; then
  echo "contact-sheet: ImageMagick's montage is missing; the screenshots stay BMP files" >&2
  exit 0
fi

find "$SHOTS" -name '*.bmp' | while read -r bmp; do
  convert "$bmp" -depth 8 "${bmp%.bmp}.png" && rm -f "$bmp"
done

# language tag and its own system, in the order of the rows
set -- english en_US russian ru_RU ukrainian uk_UA belarusian be_BY bulgarian bg_BG serbian ru_RU \
  czech cs_CZ polish pl_PL german de_DE french fr_FR italian it_IT spanish es_ES portuguese pt_BR \
  japanese ja_JP korean ko_KR chinese zh_CN
tiles=""
found=0
while [ $# -ge 2 ]; do
  tag=$1; own=$2; shift 2
  for system in "$own" en_US; do
    for picture in wizard-licence:licence wizard-options:options box1:completion; do
      file=$SHOTS/languages/$tag-$system-${picture%%:*}.png
      label="$tag, $system: ${picture#*:}"
      if [ -f "$file" ]; then found=1; else file="xc:white[1x1]"; label="$label (missing)"; fi
      tiles="$tiles -label '$label' '$file'"
    done
  done
done
[ $found -eq 1 ] || exit 0
eval "montage -font DejaVu-Sans -pointsize 13 $tiles -tile 6x -geometry +6+6 -background white \
  -depth 8 '$SHOTS/languages.png'" && echo "Contact sheet of the languages: $SHOTS/languages.png"
