#!/usr/bin/env bash
# cmake --install into a prefix of the user's choosing (with a blank in its
# name): the program, its data folder and manual, the menu entry, the file type of
# *.qvd and the icon land in their desktop places; the installed program
# calculates the installed example task from its own data folder alone.
set -uo pipefail
BUILD="${KOLVANE_BUILD:?}"
CMAKE="${KOLVANE_CMAKE:-cmake}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/Programme Kolvane"
share="$prefix/share"

fail() {
  echo "FAIL: $*"
  for log in install run; do [ -f "$scratch/$log.out" ] && { echo "--- $log output:"; cat "$scratch/$log.out"; }; done
  exit 1
}

"$CMAKE" --install "$BUILD" --prefix "$prefix" >"$scratch/install.out" 2>&1 || fail "cmake --install ended with $?"

# Every file where the desktop looks for it.
[ -x "$prefix/bin/vaxo" ] || fail "no program $prefix/bin/vaxo"
entry="$share/applications/vaxo.desktop"
types="$share/mime/packages/vaxo-task.xml"
icon="$share/icons/hicolor/scalable/apps/vaxo.svg"
for f in "$entry" "$types" "$icon"; do [ -s "$f" ] || fail "missing $f"; done
grep -q '<svg' "$icon" || fail "the icon is no SVG picture"
# The data folder: the files the program reads, each as the build made it.
data="$share/vaxo/data"
for f in 90/TpxError.txt 90/tpxtexte.rnd vaxo.rtf vaxo.stg beispiel.qvd \
  kolhdr1.txt kolhead.rtf kolhdr2.txt kolfoot.rtf kolhdr3.txt; do
  [ -s "$data/$f" ] || fail "missing $data/$f"
done
while IFS= read -r -d '' f; do
  cmp -s -- "$f" "$BUILD/share/vaxo/data/${f#"$data/"}" || fail "$f is not the build's file"
done < <(find "$data" -type f -print0)
# The user manual beside the data folder, with its pictures.
doku="$share/vaxo/Doku"
[ -s "$doku/vaxo.htm" ] || fail "missing $doku/vaxo.htm"
diff -r -- "$doku" "$BUILD/share/vaxo/Doku" >/dev/null || fail "$doku is not the build's manual"

# The menu entry.
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" >"$scratch/validate" 2>&1 || fail "desktop-file-validate: $(cat "$scratch/validate")"
else
  echo "note: desktop-file-validate (package desktop-file-utils) is not installed; the entry's keys are checked alone"
fi
key() { sed -n "s/^$1=//p" "$entry"; }
[ "$(key Type)" = Application ] || fail "Type is '$(key Type)'"
[ "$(key Name)" = "Kolvane Vaxoprogramm" ] || fail "Name is '$(key Name)'"
key Comment | grep -q 'Setzungen' || fail "Comment is '$(key Comment)'"
# The installed program by its full path, quoted for the blank, and the
# double-clicked file as its one argument.
[ "$(key Exec)" = "\"$prefix/bin/vaxo\" %f" ] || fail "Exec is '$(key Exec)'"
[ "$(key Icon)" = vaxo ] || fail "Icon is '$(key Icon)'"
type="$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$types")"
[ -n "$type" ] || fail "no MIME type in $types"
grep -q '<glob pattern="\*\.qvd"/>' "$types" || fail "the file type has no glob *.qvd"
[ "$(key MimeType)" = "$type;" ] || fail "MimeType '$(key MimeType)' is not the file type $type"

# The desktop's caches know the file type and the program that opens it.
if command -v update-mime-database >/dev/null; then
  grep -qx "[0-9]*:$type:\*\.qvd" "$share/mime/globs2" || fail "globs2 has no *.qvd for $type"
fi
if command -v update-desktop-database >/dev/null; then
  grep -qx "$type=vaxo.desktop;" "$share/applications/mimeinfo.cache" || fail "mimeinfo.cache does not open $type with vaxo.desktop"
fi

# The installed program calculates a copy of the installed example task.
export KOLVANE_DATA="$scratch/shared" KOLVANE_REGISTRY="$scratch/registry.ini" QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY KOLVANE_INSTALL
mkdir -p "$KOLVANE_DATA" "$scratch/Aufgaben"
task="$scratch/Aufgaben/beispiel.qvd"
cp -- "$data/beispiel.qvd" "$task"
report="$scratch/Aufgaben/beispiel.rtf"
run() { (cd "$scratch/Aufgaben" && timeout --kill-after=10 300 "$1" "$task" -c) >"$scratch/run.out" 2>&1; }
# Started by its full path, as the menu entry does, and through a link of
# the user's own elsewhere: either way its data folder is the installation's.
mkdir -p "$scratch/bin"
ln -s "$prefix/bin/vaxo" "$scratch/bin/vaxo"
for program in "$prefix/bin/vaxo" "$scratch/bin/vaxo"; do
  rm -f -- "$report"
  run "$program"
  status=$?
  [ "$status" -eq 0 ] || fail "the batch run of $program ended with $status"
  [ -s "$report" ] || fail "$program wrote no report $report"
  head -c 5 "$report" | grep -q '^{\\rtf' || fail "the report is no RTF file"
done

# Its data is that of the installation, not of the build tree: without the
# installed data folder the run fails and writes no report.
rm -f -- "$report"
mv -- "$data" "$data.weg"
run "$prefix/bin/vaxo"
status=$?
[ "$status" -ne 0 ] && [ "$status" -lt 124 ] || fail "without its data folder the run ended with $status"
[ ! -e "$report" ] || fail "without its data folder the run wrote a report"
echo "installed into $prefix: entry, file type $type, icon; batch run wrote $report"
