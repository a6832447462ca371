#!/usr/bin/env bash
# Turns the SVG sources in resources/art into the PNG pictures the windows show.
# The button sources are templates: each state fills in its face and glyph.
set -euo pipefail
art="$(cd "$(dirname "$0")/../resources/art" && pwd)"
command -v rsvg-convert >/dev/null || { echo "make-art: rsvg-convert missing (package librsvg2-bin)" >&2; exit 1; }

render() {  # source.svg output.png: once as drawn, once twice as fine for screens that scale by 2
  rsvg-convert --format=png --output "$2" "$1"
  rsvg-convert --format=png --zoom 2 --output "${2%.png}@2x.png" "$1"
}

# The backgrounds are stretched to the window at any scale.
rsvg-convert --format=png --output "$art/background.png" "$art/background.svg"
# The message box keeps its own copy of the background, free to differ from the main window's.
rsvg-convert --format=png --output "$art/message_background.png" "$art/background.svg"
render "$art/logo.svg" "$art/logo.png"
render "$art/decoration.svg" "$art/decoration.png"
render "$art/icon.svg" "$art/icon.png"

# The program's icon for window managers and the desktop's icon theme.
icons="$art/../icons/hicolor"
for size in 16 24 32 48 64 128 256; do
  mkdir -p "$icons/${size}x${size}/apps"
  rsvg-convert --format=png --width "$size" --height "$size" --output "$icons/${size}x${size}/apps/velatrix.png" "$art/logo.svg"
done
mkdir -p "$icons/scalable/apps"
cp "$art/logo.svg" "$icons/scalable/apps/velatrix.svg"

# state: face colour, face opacity, glyph opacity
states=(
  "normal:#ffffff:0:1"
  "hover:#ffffff:0.22:1"
  "pressed:#000000:0.22:1"
  "disabled:#ffffff:0:0.4"
)
for button in close mini; do
  for entry in "${states[@]}"; do
    IFS=: read -r state face face_opacity glyph_opacity <<<"$entry"
    if [ "$button" = close ] && [ "$state" = hover ]; then face="#e81123"; face_opacity=0.9; fi
    if [ "$button" = close ] && [ "$state" = pressed ]; then face="#a50d19"; face_opacity=0.9; fi
    sed -e "s/{{face}}/$face/" -e "s/{{face_opacity}}/$face_opacity/" \
        -e "s/{{glyph_opacity}}/$glyph_opacity/" "$art/$button.svg" >"$art/.tmp.svg"
    render "$art/.tmp.svg" "$art/${button}_${state}.png"
  done
done
rm -f "$art/.tmp.svg"
