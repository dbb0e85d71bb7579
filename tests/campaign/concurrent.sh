#!/usr/bin/env bash
# Runs at once on ONE data folder and ONE registry. Each run's exit status,
# report and summary line must equal those of the same task run alone
# (in the same folder, so that the report names the same path).
#
#   concurrent.sh N ROUNDS    N runs of 6 variants, ROUNDS rounds (the first
#                             with an empty data folder), then 8 runs of one
#                             task file in one folder at once
set -u
CAMP_CAT=concurrent
source "$(dirname "$0")/lib.sh"

n=${1:-24}
rounds=${2:-2}
W=$CAMP_OUT/w
rm -rf "$W"
mkdir -p "$W" "$CAMP_OUT/tasks" "$CAMP_OUT/repro"

for v in 0 1 2 3 4 5; do
  $QVD variant "$CAMP_EXAMPLE" "$CAMP_OUT/tasks/v$v.qvd" --load $((100 + 50 * v)) --div $((100 + 40 * v)) $((100 + 40 * v))
done

# solo K: run K alone with a data folder of its own; keeps ref.rtf, ref.dat.
solo() {
  local k=$1 box=$W/c$1
  vaxo_run "$box" "$box/task" t.qvd -c
  echo "$RUN_RC" >"$box/ref.rc"
  mv "$box/task/t.rtf" "$box/ref.rtf" 2>/dev/null
  mv "$box/task/vaxoerge.dat" "$box/ref.dat" 2>/dev/null
  rm -rf "$box/data"
  mkdir "$box/data"
}

for ((k = 0; k < n; k++)); do
  sandbox "$W/c$k"
  mkdir -p "$W/c$k/task"
  cp "$CAMP_OUT/tasks/v$((k % 6)).qvd" "$W/c$k/task/t.qvd"
done
export -f solo vaxo_run
for ((k = 0; k < n; k++)); do echo $k; done | xargs -P "${JOBS:-12}" -I{} bash -c "
  CAMP_BUILD='$CAMP_BUILD' CAMP_OUT='$CAMP_OUT' CAMP_TIMEOUT=$CAMP_TIMEOUT W='$W'
  source '$CAMP_DIR/lib.sh'; solo {}"

# compare CASE BOX DIR: the run against the solo reference of BOX.
compare() {
  local c=$1 box=$2 dir=$3 f
  rc_fault "$c" && return
  if [[ $RUN_RC != "$(cat "$box/ref.rc")" ]]; then
    record "$c" wrong "rc $RUN_RC, alone $(cat "$box/ref.rc"): $(grep -v wartet "$box/stderr" | head -c 200 | tr '\n' ' ')"
    return
  fi
  [[ $RUN_RC == 0 ]] || return
  if ! cmp -s "$dir/t.rtf" "$box/ref.rtf"; then
    f=$( [[ -e $dir/t.rtf ]] && report_fault "$dir/t.rtf")
    record "$c" wrong0 "report differs from the run alone${f:+ ($f)}" "$(keep_repro "$c" "$dir/t.rtf" "$box/ref.rtf" "$dir/t.qvd")"
  fi
  if [[ ${4:-} == same ]]; then
    return
  fi
  cmp -s "$dir/vaxoerge.dat" "$box/ref.dat" ||
    record "$c" wrong0 "summary line differs: $(head -c 40 "$dir/vaxoerge.dat" 2>/dev/null)"
}

# start_shared_run BOX CWD SHARED: a run of CWD/t.qvd -c in the background
# on the data folder and registry of SHARED, its code and time in BOX/rc;
# its pid joins pids.
start_shared_run() {
  (
    RUN_DATA=$3/data RUN_REGISTRY=$3/registry.ini
    vaxo_run "$1" "$2" t.qvd -c
    echo "$RUN_RC $RUN_SECS" >"$1/rc"
  ) &
  pids+=($!)
}

shared=$CAMP_OUT/shared
for ((r = 1; r <= rounds; r++)); do
  [[ $r == 1 ]] && rm -rf "$shared"
  mkdir -p "$shared/data"
  pids=()
  for ((k = 0; k < n; k++)); do start_shared_run "$W/c$k" "$W/c$k/task" "$shared"; done
  wait "${pids[@]}"
  for ((k = 0; k < n; k++)); do
    box=$W/c$k
    read -r RUN_RC RUN_SECS <"$box/rc"
    RUN_BOX=$box
    record "round$r/c$k" run "rc $RUN_RC ${RUN_SECS}s"
    compare "round$r/c$k" "$box" "$box/task"
    f=$(leftovers "$box/task" "$BESIDE_OK")
    [[ -z $f ]] || record "round$r/c$k" leftover "beside the task: $f"
    rm -f "$box/task/t.rtf" "$box/task/vaxoerge.dat"
  done
  f=$(leftovers "$shared/data" "$DATA_OK")
  [[ -z $f ]] || record "round$r/data" leftover "in the shared data folder: $f"
  f=$(templates_fault "$shared/data")
  [[ -z $f ]] || record "round$r/data" lost "templates: $f"
done

# One task file, one folder, one cwd, 8 runs at once: the report equals the
# run alone, and vaxoerge.dat holds 8 lines equal to its line.
box=$W/c1
same=$W/same
sandbox "$same"
mkdir -p "$same/task"
cp "$box/task/t.qvd" "$same/task/t.qvd"
solo_same() {
  vaxo_run "$same" "$same/task" t.qvd -c
  echo "$RUN_RC" >"$same/ref.rc"
  mv "$same/task/t.rtf" "$same/ref.rtf"
  mv "$same/task/vaxoerge.dat" "$same/ref.dat"
  rm -rf "$same/data"
  mkdir -p "$same/data"
}
solo_same
pids=()
for i in 0 1 2 3 4 5 6 7; do
  sandbox "$same/r$i"
  start_shared_run "$same/r$i" "$same/task" "$same"
done
wait "${pids[@]}"
for i in 0 1 2 3 4 5 6 7; do
  read -r RUN_RC RUN_SECS <"$same/r$i/rc"
  RUN_BOX=$same/r$i
  record "same/r$i" run "rc $RUN_RC ${RUN_SECS}s"
  rc_fault "same/r$i" && continue
  [[ $RUN_RC == 0 ]] || record "same/r$i" wrong "rc $RUN_RC: $(grep -v wartet "$same/r$i/stderr" | head -c 200 | tr '\n' ' ')"
done
cp "$same/ref.rc" "$same/r0/ref.rc"
cp "$same/ref.rtf" "$same/r0/ref.rtf"
RUN_RC=0
compare same/report "$same/r0" "$same/task" same
lines=$(grep -c . "$same/task/vaxoerge.dat" 2>/dev/null)
others=$(grep -cvxF "$(head -n1 "$same/ref.dat")" "$same/task/vaxoerge.dat" 2>/dev/null)
[[ $lines == 8 && $others == 0 ]] ||
  record same/summary wrong0 "vaxoerge.dat holds ${lines:-0} lines, ${others:-?} unlike the run alone"
f=$(leftovers "$same/task" "$BESIDE_OK")
[[ -z $f ]] || record same/task leftover "beside the task: $f"

[[ -n ${CAMP_KEEP:-} ]] || rm -rf "$W"
