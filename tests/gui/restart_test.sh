#!/usr/bin/env bash
# Starts the program again and again as the only client of the X server that with_xvfb.sh gives
# it, which resets whenever its last client leaves (no -noreset): the window must come up every
# time. Nothing else connects until the program has had a second to start, so each start meets
# the server just after its reset, the way a user's first client of a fresh server does; then
# the window is looked for, and the program quits on Ctrl+Q, which resets the server again.
# Usage: restart_test.sh PATH_TO_TOMOVEIL [STARTS]
set -euo pipefail
program=$1
starts=${2:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for i in $(seq "$starts"); do
  "$program" 2>"$work/stderr" &
  pid=$!
  sleep 1
  if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    echo "FAILED: start $i of $starts ended with status $status before its window:" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tomoveil OCT Simulation$' |
    head -n1) || true
  if [ -z "$window" ]; then
    kill "$pid"
    echo "FAILED: start $i of $starts shows no window" >&2
    exit 1
  fi
  # Quit as a user does, so that the program's own exit (and a sanitizer's leak check) runs; a
  # key lost on a busy server is sent again.
  for _ in 1 2 3; do
    xdotool windowfocus --sync "$window" key ctrl+q 2>/dev/null || true
    timeout 60 tail --pid="$pid" -f /dev/null && break
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    echo "FAILED: start $i of $starts did not end on Ctrl+Q" >&2
    exit 1
  fi
  status=0
  wait "$pid" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAILED: start $i of $starts ended with status $status on Ctrl+Q:" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
done
echo "$starts starts, each with its window"
