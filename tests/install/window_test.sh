#!/usr/bin/env bash
# Starts the staged program from its desktop entry, as a desktop would (gio launch, the staged
# tree first in PATH and XDG_DATA_DIRS), in the X server that with_xvfb.sh gives it: its window
# must appear with the embedded icons and the class the entry names, and end on File > Quit.
# Usage: window_test.sh BUILD_DIR
set -euo pipefail
build=$1
. "$(dirname "$0")/common.sh"
stage "$build" "$work/stage"
usr=$work/stage/usr
cd "$work"  # nothing may come from the folder the program starts in either

PATH=$usr/bin:$PATH XDG_DATA_DIRS=$usr/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share} \
  gio launch "$usr/share/applications/org.example.tomoveil.desktop" 2>"$work/stderr" ||
  { cat "$work/stderr" >&2; exit 1; }
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tomoveil OCT Simulation$' |
  head -n1) || true
[ -n "$window" ] || { cat "$work/stderr" >&2; echo "FAILED: no window" >&2; exit 1; }
pid=$(xdotool getwindowpid "$window")
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT

[ "$(readlink "/proc/$pid/exe")" = "$usr/bin/tomoveil" ] ||
  fail "the window belongs to $(readlink "/proc/$pid/exe")"
# Desktops match the window to its entry by the class of WM_CLASS (the dock shows the entry's
# icon and name for it).
class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
wm_class=$(sed -n 's/^StartupWMClass=//p' "$usr/share/applications/org.example.tomoveil.desktop")
[ -n "$class" ] && [ "$class" = "$wm_class" ] || fail "WM_CLASS class \"$class\" is not \"$wm_class\""
icons=$(xprop -id "$window" _NET_WM_ICON | grep -oE 'Icon \([0-9]+ x [0-9]+\)' | sort -u |
  tr '\n' ' ')
[ "$icons" = "Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) " ] || fail "window icons: $icons"

# Keys sent before the menu is up are lost on a loaded machine, so Quit gets three tries.
for _ in 1 2 3; do
  xdotool mousemove --window "$window" 300 300
  xdotool key Escape alt+i
  sleep 0.5
  xdotool key q
  timeout 10 tail --pid="$pid" -f /dev/null && break
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end on File > Quit"
! grep -q AddressSanitizer "$work/stderr" || fail "AddressSanitizer report: $(cat "$work/stderr")"
finish
