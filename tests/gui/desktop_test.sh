#!/usr/bin/env bash
# Drives the program from outside as a user would, with the keyboard and the mouse, in the X
# server that with_xvfb.sh gives it: the window, Help and About from the menu, a time-domain scan
# that reaches the status line with no further input, and Quit, after which the process must exit
# with status 0 (under AddressSanitizer any report would make it fail).
# Usage: desktop_test.sh PATH_TO_TOMOVEIL
set -euo pipefail
program=$1
work=$(mktemp -d)
"$program" 2>"$work/stderr" &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*" >&2
  cat "$work/stderr" >&2
  exit 1
}
find_window() { timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1; }
# Fraction of dark pixels in the status line's first field: 0 while it is empty.
status_ink() {
  import -window "$window" "$work/shot.png"
  convert "$work/shot.png" -crop 400x16+2+782 +repage -colorspace gray -threshold 50% \
    -format '%[fx:1-mean]' info:
}
# Opens a dialog from the "&Help" menu by its mnemonic, checks its title and closes it with Enter.
# Keys sent before the menu is up are lost on a loaded machine, so the menu gets three tries.
check_dialog() {
  local key=$1 title=$2 dialog=""
  for _ in 1 2 3; do
    xdotool mousemove --window "$window" 300 300
    xdotool key Escape alt+h
    sleep 0.5
    xdotool key "$key"
    dialog=$(timeout 10 xdotool search --sync --onlyvisible --name "^$title\$" | head -n1) && break
  done
  [ -n "$dialog" ] || fail "no window \"$title\""
  sleep 0.3
  xdotool mousemove --window "$dialog" 20 20
  xdotool key Return
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$title\$" >/dev/null || return 0
    sleep 0.1
  done
  fail "\"$title\" did not close on Enter"
}

window=$(find_window 'Tomoveil OCT Simulation') || fail "main window not shown"
[ -n "$window" ] || fail "main window not shown"
geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}')
[ "$geometry" = 1000x800 ] || fail "window is $geometry, not 1000x800"
sleep 0.5
xdotool mousemove --window "$window" 300 300
xdotool windowfocus --sync "$window"

check_dialog h 'Tomoveil instructions'
check_dialog a 'About Tomoveil'

ink=$(status_ink)
[ "$ink" = 0 ] || fail "status line not empty at start ($ink)"

# The notebook's tabs start just right of the graph canvas, the window's only child X window.
canvas_width=$(xwininfo -tree -id "$window" | grep -oE '[0-9]+x[0-9]+\+0\+[0-9]+ ' | head -n1 |
  cut -dx -f1)
[ -n "$canvas_width" ] || fail "graph canvas not found"
for _ in 1 2 3; do
  xdotool mousemove --window "$window" $((canvas_width + 45)) 42 click 1
  sleep 0.5
  xdotool key Right Right  # from the "Material" tab to "OCT"
  sleep 0.5
  xdotool key alt+t  # the "&Time" choice
  for _ in $(seq 100); do
    ink=$(status_ink)
    [ "$ink" != 0 ] && break 2
    sleep 0.1
  done
done
[ "$ink" != 0 ] || fail "the time-domain scan wrote nothing on the status line"

for _ in 1 2 3; do
  xdotool mousemove --window "$window" 300 300
  xdotool key Escape alt+i
  sleep 0.5
  xdotool key q
  timeout 10 tail --pid=$pid -f /dev/null && break
done
kill -0 $pid 2>/dev/null && fail "the program did not exit after Quit"
status=0
wait $pid || status=$?
[ $status -eq 0 ] || fail "exit status $status"
! grep -q AddressSanitizer "$work/stderr" || fail "AddressSanitizer report"
echo "passed"
