#!/usr/bin/env bash
# SIGKILL during a run of a task whose calculation takes about a second,
# then a normal run in the same folders. Checked: the task file never
# changes, the report's name never holds a half report, the normal run ends
# 0 with the report of a run alone, and nothing stays beside the task or in
# the data folder that a run does not leave.
#
#   kills.sh RANDOM TARGETED [DATA]   kills at random moments 0.1-3 s, at
#                              the moment the report's temp file appears,
#                              and when a temp file appears in the data folder
set -u
CAMP_CAT=kills
source "$(dirname "$0")/lib.sh"
export CAMP_THREADS=1

nrandom=${1:-20}
ntarget=${2:-6}
ndata=${3:-4}
W=$CAMP_OUT/w
rm -rf "$W"
mkdir -p "$W" "$CAMP_OUT/repro"
$QVD variant "$CAMP_EXAMPLE" "$CAMP_OUT/big.qvd" --div 315 315

# A first whole run in the box: its report is the reference (the report
# names its folder) and stays beside the task as the earlier report.
prepare() {  # BOX
  sandbox "$1"
  mkdir -p "$1/task"
  cp "$CAMP_OUT/big.qvd" "$1/task/t.qvd"
  vaxo_run "$1" "$1/task" t.qvd -c
  [[ $RUN_RC == 0 ]] || { record "$(basename "$1")" wrong "the run before the kill ended $RUN_RC"; return 1; }
  cp "$1/task/t.rtf" "$1/ref.rtf"
  head -n1 "$1/task/vaxoerge.dat" >"$1/ref.dat"
}

# kill_one NAME MODE: MODE is a delay in seconds, "tmp" (kill when the
# report's temp file appears) or "datatmp" (when one appears in the data
# folder: a template or picture being written).
kill_one() {
  local name=$1 mode=$2 box=$W/$1
  prepare "$box" || return
  local dir=$box/task sum
  sum=$(md5 "$dir/t.qvd")
  (cd "$dir" && exec env -i PATH=/usr/bin:/bin LANG=C.UTF-8 KOLVANE_DATA="$box/data" \
    KOLVANE_REGISTRY="$box/registry.ini" HOME="$box/home" XDG_CONFIG_HOME="$box/cfg" \
    XDG_DATA_HOME="$box/xdata" XDG_CACHE_HOME="$box/cache" XDG_RUNTIME_DIR="$box/run" \
    TMPDIR="$box/tmp" QT_QPA_PLATFORM=offscreen KOLVANE_CALC_THREADS=1 \
    timeout -k 5 "$CAMP_TIMEOUT" sh -c 'echo $$ >"$0"; exec "$@"' "$box/vaxo.pid" "$CAMP_VAXO" t.qvd -c) \
    >"$box/stdout" 2>"$box/stderr" &
  local tpid=$! vpid="" t0=$EPOCHREALTIME i
  for ((i = 0; i < 400; i++)); do
    [[ -s $box/vaxo.pid ]] && { vpid=$(cat "$box/vaxo.pid"); break; }
    sleep 0.005
  done
  local when
  if [[ $mode == tmp || $mode == datatmp ]]; then
    local pattern=$dir/t.rtf.kolvane-tmp-*
    [[ $mode == tmp ]] || pattern=$box/data/*.kolvane-tmp-*
    while kill -0 "$vpid" 2>/dev/null && ! compgen -G "$pattern" >/dev/null; do :; done
  else
    sleep "$mode"
  fi
  when=$(awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN{printf "%.2f", b-a}')
  local alive=killed
  kill -9 "$vpid" 2>/dev/null || alive="already ended"
  wait "$tpid" 2>/dev/null
  local krc=$?
  record "$name" run "kill at ${when}s ($alive, rc $krc)"
  [[ $(md5 "$dir/t.qvd") == "$sum" ]] || record "$name" lost "task file changed by the killed run"
  if [[ -e $dir/t.rtf ]]; then
    local f
    f=$(report_fault "$dir/t.rtf")
    [[ -z $f ]] || record "$name" lost "half report under the report's name after the kill: $f" \
      "$(keep_repro "$name" "$dir/t.rtf")"
  fi
  local after_kill
  after_kill=$(leftovers "$dir" "$BESIDE_OK")
  # The normal run afterwards.
  vaxo_run "$box" "$dir" t.qvd -c
  record "$name/after" run "rc $RUN_RC ${RUN_SECS}s"
  if ! rc_fault "$name/after"; then
    if [[ $RUN_RC != 0 ]]; then
      record "$name/after" wrong "rc $RUN_RC after the kill: $(grep -v wartet "$box/stderr" | head -c 200 | tr '\n' ' ')"
    elif ! cmp -s "$dir/t.rtf" "$box/ref.rtf"; then
      record "$name/after" wrong0 "report differs from the run before the kill"
    fi
    local bad
    bad=$(awk 'length($0) != 100' "$dir/vaxoerge.dat" | wc -l)
    [[ $bad == 0 ]] || record "$name/after" wrong0 "vaxoerge.dat holds $bad lines not of 100 characters"
    [[ $(tail -n1 "$dir/vaxoerge.dat") == "$(cat "$box/ref.dat")" ]] ||
      record "$name/after" wrong0 "last summary line differs from the run alone"
  fi
  [[ $(md5 "$dir/t.qvd") == "$sum" ]] || record "$name/after" lost "task file changed"
  local f
  f=$(leftovers "$dir" "$BESIDE_OK")
  [[ -z $f ]] || record "$name" leftover "beside the task after the kill and a normal run: $f (after the kill: $after_kill)"
  f=$(leftovers "$box/data" "$DATA_OK")
  [[ -z $f ]] || record "$name" leftover "in the data folder: $f"
  f=$(templates_fault "$box/data")
  [[ -z $f ]] || record "$name" lost "templates: $f"
  rm -rf "$box"
}

jobs_list() {
  local k
  for ((k = 0; k < nrandom; k++)); do
    printf 'random%02d %s\n' "$k" "$(awk -v r="$RANDOM" 'BEGIN{printf "%.2f", 0.1 + 2.9 * r / 32767}')"
  done
  for ((k = 0; k < ntarget; k++)); do
    printf 'reporttmp%02d tmp\n' "$k"
  done
  for ((k = 0; k < ndata; k++)); do
    printf 'datatmp%02d datatmp\n' "$k"
  done
}

export -f kill_one prepare
# A few at a time, so that the moments stay near those of a quiet machine.
jobs_list | xargs -P "${KILL_JOBS:-4}" -L 1 bash -c "
  CAMP_BUILD='$CAMP_BUILD' CAMP_OUT='$CAMP_OUT' CAMP_TIMEOUT=$CAMP_TIMEOUT W='$W' CAMP_CAT=kills
  source '$CAMP_DIR/lib.sh'; export CAMP_THREADS=1; kill_one \"\$0\" \"\$1\""
rmdir "$W" 2>/dev/null
true
