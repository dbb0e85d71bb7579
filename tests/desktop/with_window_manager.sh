#!/usr/bin/env bash
# Runs a command on the X server it is given (xvfb-run's) under a window
# manager (openbox), as a user's desktop has one: the windows get their
# title bars and the maximised window the room the window manager leaves.
# KOLVANE_WINDOW_MANAGER tells the command that one frames its windows.
set -uo pipefail
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null' EXIT
# The window manager is there once it names its check window on the root.
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm" 2>/dev/null || { echo "the window manager ended at its start"; exit 1; }
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "no window manager within 10 s"; exit 1; }
export KOLVANE_WINDOW_MANAGER=openbox
"$@"
