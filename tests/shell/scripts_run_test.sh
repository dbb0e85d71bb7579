#!/usr/bin/env bash
# scripts/run as an engineer calls it without argument: the shipped example
# task is calculated in the work folder of the build, the report path and
# the summary line are printed, and the status is the program's.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export KOLVANE_DATA="$scratch/data" KOLVANE_REGISTRY="$scratch/registry.ini"
mkdir -p "$KOLVANE_DATA"
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen

fail() { echo "FAIL: $*"; echo "--- output:"; cat "$scratch/out"; exit 1; }

status=0
"$ROOT/scripts/run" >"$scratch/out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "status $status"

report="$(sed -n 's/^report: //p' "$scratch/out")"
[ -n "$report" ] && [ -s "$report" ] || fail "no report named or written"
head -c 5 "$report" | grep -q '^{\\rtf' || fail "the report is no RTF file"

line="$(grep -A1 '^summary (' "$scratch/out" | tail -n 1)"
[ "${#line}" -eq 100 ] || fail "summary line of ${#line} characters"
r4="${line:0:7}" r6="${line:10:7}" c4="${line:20:7}" c6="${line:30:7}"
[ "$r4" = "$r6" ] || fail "R4 '$r4' and R6 '$r6' differ"
[ "$c4" = "   0.00" ] && [ "$c6" = "   0.00" ] || fail "circle values '$c4' '$c6'"
awk -v r="$r4" 'BEGIN { exit !(r + 0 > 0.5) }' || fail "R4 '$r4' does not settle"
echo "scripts/run: report $report, summary $r4 $r6 $c4 $c6"
