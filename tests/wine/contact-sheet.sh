#!/bin/sh
# Turns the tests' screenshots into PNG files and lays the pictures of the sixteen languages out on
# one labelled contact sheet, build/screenshots/languages.png: a row per language, its own system's
# licence page, options page and completion message, then the same under an English system; and a
# last row of the English and the Japanese wizard on displays of 144 and 192 dpi (each tile both
# pages, one above the other, at their own size).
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
  -depth 8 '$SHOTS/languages.png'" || exit 0

# The row of the display scales, below the languages.
scaled=""
for run in english:en_US:144 english:en_US:192 japanese:ja_JP:144 japanese:ja_JP:192; do
  tag=${run%%:*}; rest=${run#*:}; system=${rest%%:*}; dpi=${rest#*:}
  pages=$SHOTS/languages/$tag-$system-${dpi}dpi
  tile=$SHOTS/languages/$tag-$system-${dpi}dpi-pages.png
  label="$tag, $system, $dpi dpi: licence and options"
  if [ -f "$pages-wizard-licence.png" ] && [ -f "$pages-wizard-options.png" ]; then
    convert "$pages-wizard-licence.png" "$pages-wizard-options.png" -background white -append "$tile"
  else
    tile="xc:white[1x1]"; label="$label (missing)"
  fi
  scaled="$scaled -label '$label' '$tile'"
done
row=$SHOTS/languages-dpi-row.png
if eval "montage -font DejaVu-Sans -pointsize 13 $scaled -tile 4x1 -geometry +6+6 -background white -depth 8 '$row'"; then
  convert "$SHOTS/languages.png" "$row" -background white -gravity NorthWest -append +repage -depth 8 "$SHOTS/languages.png"
  rm -f "$row"
fi
echo "Contact sheet of the languages: $SHOTS/languages.png"
