#!/usr/bin/env bash
# Folder values in the registry: what a batch run of the example does with
# them (exit status, where the report's work copy VAXO.rtf went). Faults:
# a signal, a hang, exit 7, VAXO.rtf outside the data folder.
set -u
CAMP_CAT=registry
source "$(dirname "$0")/lib.sh"

W=$CAMP_OUT/w
rm -rf "$W"
mkdir -p "$W"

# reg_case NAME KEY VALUE [FOLDER]: the data folder lies at a/b/data of the
# box, so that a value climbing out of it lands inside the box; VAXO.rtf is
# expected below it, or in FOLDER (relative to the box).
reg_case() {
  local name=$1 key=$2 value=$3 box=$W/$1 want=${4:-./a/b/data}
  sandbox "$box"
  mkdir -p "$box/a/b/data" "$box/task"
  cp "$CAMP_EXAMPLE" "$box/task/t.qvd"
  local sum
  sum=$(md5 "$box/task/t.qvd")
  if [[ -n $key ]]; then
    printf '[software]\nKolvane\\%s=%s\n' "$key" "$value" >"$box/registry.ini"
  fi
  RUN_DATA=$box/a/b/data vaxo_run "$box" "$box/task" t.qvd -c
  local where
  where=$(cd "$box" && find . -name VAXO.rtf -printf '%h ' 2>/dev/null)
  record "$name" run "rc $RUN_RC ${RUN_SECS}s, VAXO.rtf in: ${where:-nowhere}; $(grep -v wartet "$box/stderr" | head -c 160 | tr '\n' ' ')"
  rc_fault "$name" && return
  [[ $RUN_RC != 7 ]] || record "$name" exit7 "$key=$value: $(head -c 160 "$box/stderr" | tr '\n' ' ')"
  local d
  for d in $where; do
    [[ $d == "$want" || $d == "$want"/* ]] || record "$name" leftover "$key=$value: VAXO.rtf written to $d, outside the data folder"
  done
  [[ $(md5 "$box/task/t.qvd") == "$sum" ]] || record "$name" lost "task file changed"
  if [[ $RUN_RC == 0 ]]; then
    local f
    f=$(report_fault "$box/task/t.rtf")
    [[ -z $f ]] || record "$name" wrong0 "report: $f"
  fi
}

reg_case defaults "" ""
reg_case helpRoot-missing helpRoot 'c:\\Program Files\\Kolvane\\fehlt'
reg_case helpRoot-relative helpRoot 'data'
reg_case progRoot-relative progRoot 'data\\'
reg_case dataRoot-relative dataRoot 'daten'
reg_case dataRoot-dotdot dataRoot 'c:\\ProgramData\\Kolvane\\..\\..\\escape'
reg_case dataRoot-dot dataRoot 'c:\\ProgramData\\Kolvane\\.\\'
reg_case dataRoot-missing dataRoot 'c:\\ProgramData\\Kolvane\\fehlt'
reg_case dataRoot-hostpath dataRoot "Z:$(echo "$W/dataRoot-hostpath/anders" | sed 's,/,\\\\,g')" ./anders
[[ -n ${CAMP_KEEP:-} ]] || rm -rf "$W"
true
