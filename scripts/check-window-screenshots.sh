#!/usr/bin/env bash
# Shows the marks and frames in a real window on a virtual X display (Xvfb) and compares a
# screenshot of it with the same drawing on a memory bitmap, pixel for pixel.
#   check-window-screenshots.sh native    an X11 window showing pixels drawn through AttachPixels
#   check-window-screenshots.sh windows   a Win32 window under Wine, drawn in WM_PAINT through
#                                         TCanvas::SetHandle (WINEPREFIX etc. as scripts/test.sh)
# Skips with a message where Xvfb or ImageMagick is missing or Xvfb cannot start.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:?usage: check-window-screenshots.sh native|windows}
case "$mode" in
  native) program=(build/native/bin/vyr_window_show) ;;
  windows) program=(wine build/windows/bin/vyr_window_show.exe) ;;
  *) echo "usage: check-window-screenshots.sh native|windows" >&2; exit 2 ;;
esac
exe=${program[-1]}
[ -f "$exe" ] || { echo "missing $exe: build the $mode preset first" >&2; exit 1; }
for tool in Xvfb import compare; do
  command -v "$tool" >/dev/null 2>&1 || { echo "window check ($mode) skipped: $tool is missing (packages xvfb, imagemagick)"; exit 0; }
done

tmp=$(mktemp -d)
xvfb=""
shown=""
cleanup() {
  [ -z "$shown" ] || wait "$shown" 2>/dev/null || true
  [ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true; }
  rm -rf "$tmp"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
if [ ! -s "$tmp/display" ]; then
  echo "window check ($mode) skipped: Xvfb cannot start: $(tail -1 "$tmp/xvfb.log")"
  exit 0
fi
export DISPLAY=":$(tr -d '\n' <"$tmp/display")"

reference="$tmp/reference.bmp" stop="$tmp/stop"
if [ "$mode" = windows ]; then
  args=("$(winepath -w "$reference")" "$(winepath -w "$stop")")
else
  args=("$reference" "$stop")
fi
"${program[@]}" "${args[@]}" >"$tmp/shown" 2>"$tmp/errors" &
shown=$!
for _ in $(seq 400); do [ -s "$tmp/shown" ] && break; kill -0 "$shown" 2>/dev/null || break; sleep 0.1; done
if [ ! -s "$tmp/shown" ]; then
  touch "$stop"
  echo "window check ($mode): the window was not shown" >&2
  cat "$tmp/errors" >&2
  exit 1
fi
sleep 0.5  # the X server has the drawing; give a compositing driver time to show it
read -r x y w h <"$tmp/shown"
import -display "$DISPLAY" -window root -crop "${w}x${h}+${x}+${y}" +repage "$tmp/screenshot.png"
touch "$stop"
wait "$shown"
shown=""
differ=$(compare -metric AE "$reference" "$tmp/screenshot.png" null: 2>&1 || true)
if [ "$differ" = 0 ]; then
  echo "window check ($mode): the ${w} x ${h} window and the memory bitmap agree pixel for pixel"
else
  echo "window check ($mode): $differ pixels of the window differ from the memory bitmap" >&2
  exit 1
fi
