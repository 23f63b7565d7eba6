#!/usr/bin/env bash
# Runs a command in a private Xvfb server (24-bit, 1280x1024 unless XVFB_SCREEN says otherwise),
# so GUI tests can run in parallel, with a configuration folder of its own: what one run's window
# remembers (its view, its language) never reaches another's.
# Usage: with_xvfb.sh COMMAND [ARGS...]
set -euo pipefail
fd_file=$(mktemp)
config=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$fd_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; wait $xvfb_pid 2>/dev/null || true; rm -rf "$fd_file" "$config"' EXIT
for _ in $(seq 100); do
  [ -s "$fd_file" ] && break
  sleep 0.1
done
[ -s "$fd_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$fd_file")"
export XDG_CONFIG_HOME=$config
"$@"
