#!/usr/bin/env bash
# scripts/run as an engineer calls it: without argument the shipped example
# task is calculated in the work folder of the build; the build's output is
# kept back unless the build fails; the report path and the summary's
# labelled values are printed (with and without soil improvement only where
# they differ), an error list is announced as such, and the status is the
# program's.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export KOLVANE_DATA="$scratch/data" KOLVANE_REGISTRY="$scratch/registry.ini"
mkdir -p "$KOLVANE_DATA"
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen

fail() { echo "FAIL: $*"; echo "--- output:"; cat "$scratch/out"; exit 1; }

# A cmake in front of the real one: a build first prints 120 steps of
# ninja's progress, and with FAKE_BUILD=fail a compiler error and fails.
mkdir -p "$scratch/bin"
cat >"$scratch/bin/cmake" <<FAKE
#!/usr/bin/env bash
if [ "\${1:-}" = "--build" ]; then
  for i in \$(seq 1 120); do echo "[\$i/120] Building CXX object step\$i.o"; done
  if [ "\${FAKE_BUILD:-}" = fail ]; then echo "kaputt.cpp:1:1: error: Testfehler"; exit 1; fi
fi
exec "$(command -v cmake)" "\$@"
FAKE
chmod +x "$scratch/bin/cmake"
export PATH="$scratch/bin:$PATH"

# ---- the example task: a quiet build, the report, the labelled summary
status=0
"$ROOT/scripts/run" >"$scratch/out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "status $status"
grep -q 'Building\|^\[' "$scratch/out" && fail "the build's own lines are shown"
grep -q '^Baue vaxo \.\.\.\.\.\+ fertig\.$' "$scratch/out" || fail "no line 'Baue vaxo ...' with its progress"

report="$(sed -n 's/^Bericht: //p' "$scratch/out")"
[ -n "$report" ] && [ -s "$report" ] || fail "no report named or written"
head -c 5 "$report" | grep -q '^{\\rtf' || fail "the report is no RTF file"

file_line="$(tail -n 1 "$(dirname "$report")/vaxoerge.dat")"
[ "${#file_line}" -eq 100 ] || fail "summary line of ${#file_line} characters"
shown="$(grep '^Zusammenfassung (cm): ' "$scratch/out")" || fail "no summary"
number='-?[0-9]+,[0-9][0-9]'
# each value as the file has it, with a decimal comma
in_file() { local v="${file_line:$((10 * $1)):7}"; v="${v// /}"; echo "${v/./,}"; }
# The example has no soil improvement: one value of each kind, no word of
# an improvement.
pattern="^Zusammenfassung \(cm\): Rechteckflächen ($number) \| Kreisflächen ($number)$"
[[ $shown =~ $pattern ]] || fail "summary not labelled as without improvement: '$shown'"
r4="${BASH_REMATCH[1]}" c4="${BASH_REMATCH[2]}"
[ "$r4" = "$(in_file 0)" ] && [ "$r4" = "$(in_file 1)" ] || fail "rectangles '$r4', in the file '$file_line'"
[ "$c4" = "$(in_file 2)" ] && [ "$c4" = "0,00" ] || fail "circles '$c4', in the file '$file_line'"
awk -v r="${r4/,/.}" 'BEGIN { exit !(r + 0 > 0.5) }' || fail "R4 '$r4' does not settle"

# ---- a task with soil improvement, named without extension in a folder
# with a dot: its report beside it, the four values named
mkdir -p "$scratch/bau.2/a"
cp "$ROOT/tests/shell/fixtures/wohnanlage_saeulen.qvd" "$scratch/bau.2/a/aufgabe"
chmod u+w "$scratch/bau.2/a/aufgabe"
status=0
(cd "$scratch/bau.2/a" && "$ROOT/scripts/run" aufgabe) >"$scratch/out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "improved task: status $status"
grep -qx "Bericht: $scratch/bau.2/a/aufgabe.rtf" "$scratch/out" || fail "the report beside a task without extension"
[ -s "$scratch/bau.2/a/aufgabe.rtf" ] || fail "no report written"
file_line="$(tail -n 1 "$scratch/bau.2/a/vaxoerge.dat")"
shown="$(grep '^Zusammenfassung (cm): ' "$scratch/out")" || fail "no summary"
pattern="^Zusammenfassung \(cm\): Rechteckflächen mit Bodenverbesserung ($number) \| Rechteckflächen ohne Bodenverbesserung ($number) \| Kreisflächen mit Bodenverbesserung ($number) \| Kreisflächen ohne Bodenverbesserung ($number)$"
[[ $shown =~ $pattern ]] || fail "summary of an improved task not labelled: '$shown'"
for k in 0 1 2 3; do
  [ "${BASH_REMATCH[$((k + 1))]}" = "$(in_file $k)" ] || fail "value $((k + 1)) '${BASH_REMATCH[$((k + 1))]}', in the file '$file_line'"
done

# ---- a task with input errors: the error list, no summary, status 3
mkdir -p "$scratch/fehler"
cp "$ROOT/tests/shell/fixtures/corner_1e30.qvd" "$scratch/fehler/eingabe.qvd"
chmod u+w "$scratch/fehler/eingabe.qvd"
status=0
(cd "$scratch/fehler" && "$ROOT/scripts/run" eingabe.qvd) >"$scratch/out" 2>&1 || status=$?
[ "$status" -eq 3 ] || fail "input errors: status $status"
grep -qx "Fehlerbericht: $scratch/fehler/eingabe.rtf" "$scratch/out" || fail "the error list is not announced"
[ -s "$scratch/fehler/eingabe.rtf" ] || fail "no error list written"
grep -q '^Bericht:' "$scratch/out" && fail "the error list is announced as a report"
grep -qx 'Keine Zusammenfassung geschrieben.' "$scratch/out" || fail "a summary for input errors"
grep -q '^Exit-Status 3: die Eingabe enthält Fehler$' "$scratch/out" || fail "the status is not told"

# ---- a refused task, with the report of an earlier run beside it, and a
# task named like its report: no report of this run is announced
mkdir -p "$scratch/alt"
head -c 100 "$ROOT/tests/shell/fixtures/wohnanlage_saeulen.qvd" >"$scratch/alt/kaputt.qvd"
echo '{\rtf1 unterschriebener Bericht}' >"$scratch/alt/kaputt.rtf"
touch -d '2020-01-01' "$scratch/alt/kaputt.rtf"
cp "$ROOT/tests/shell/fixtures/wohnanlage_saeulen.qvd" "$scratch/alt/aufgabe.rtf"
for t in kaputt.qvd aufgabe.rtf; do
  status=0
  (cd "$scratch/alt" && "$ROOT/scripts/run" "$t") >"$scratch/out" 2>&1 || status=$?
  [ "$status" -eq 2 ] || fail "$t: status $status"
  grep -q '^Bericht:\|^Fehlerbericht:' "$scratch/out" && fail "$t: a file not written by the run is announced as its report"
  grep -qx 'Kein Bericht geschrieben.' "$scratch/out" || fail "$t: no word that no report was written"
done
grep -q 'unterschriebener Bericht' "$scratch/alt/kaputt.rtf" || fail "the earlier report was changed"

# ---- a build that fails: its output, no run
status=0
FAKE_BUILD=fail "$ROOT/scripts/run" >"$scratch/out" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "a failed build ends with status 0"
grep -q '^Der Bau ist fehlgeschlagen' "$scratch/out" || fail "the failure is not told"
grep -q '^kaputt.cpp:1:1: error: Testfehler$' "$scratch/out" || fail "the compiler's message is not shown"
grep -q '^\[120/120\] Building CXX object step120.o$' "$scratch/out" || fail "the build's output is not shown"
grep -q '^Bericht:\|^Zusammenfassung' "$scratch/out" && fail "a run after a failed build"
echo "scripts/run: report $report, summary $r4 $c4"
