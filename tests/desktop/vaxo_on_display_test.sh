#!/usr/bin/env bash
# build/bin/vaxo started on an X server of its own (xvfb-run) with a copy of
# the shipped example task: its main window comes up titled with that task,
# at a size one can work in, and the program runs until it is ended.
set -uo pipefail
if ! command -v xvfb-run >/dev/null || ! command -v xwininfo >/dev/null; then
  echo "skipped: xvfb-run (package xvfb) or xwininfo (package x11-utils) is not installed"
  exit 77
fi
BUILD="${KOLVANE_BUILD:?}"

if [ "${1:-}" != --on-display ]; then
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  export KOLVANE_DATA="$scratch/data" KOLVANE_REGISTRY="$scratch/registry.ini" SCRATCH="$scratch"
  mkdir -p "$KOLVANE_DATA"
  cp -- "$BUILD/share/vaxo/data/beispiel.qvd" "$scratch/beispiel.qvd"
  unset QT_QPA_PLATFORM
  exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" --on-display
fi

fail() { echo "FAIL: $*"; echo "--- program output:"; cat "$SCRATCH/out"; exit 1; }

(cd "$SCRATCH" && exec "$BUILD/bin/vaxo" "$SCRATCH/beispiel.qvd") >"$SCRATCH/out" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT

window=""
for _ in $(seq 1 150); do
  kill -0 "$pid" 2>/dev/null || fail "the program ended by itself"
  window="$(xwininfo -root -tree | grep 'Kolvane Vaxoprogramm \[.*beispiel.qvd\]' | head -n 1)"
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no main window titled with the task within 15 s"

# The window's geometry, "WxH+X+Y", as the X server has it.
size="$(grep -o '[0-9]\+x[0-9]\++' <<<"$window" | head -n 1)"
width="${size%%x*}" height="${size#*x}" height="${height%+}"
[ "$width" -ge 640 ] && [ "$height" -ge 480 ] || fail "the main window is ${width}x${height}: $window"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended by itself"
echo "vaxo on an X server: main window ${width}x${height}"
