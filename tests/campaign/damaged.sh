#!/usr/bin/env bash
# Damaged and extreme task files: each run alone as `vaxo t.qvd -c` in a
# folder and data folder of its own. Expected: exit 0 with a whole report
# and one summary line, or a refusal (2, 3, 4, 6) with no summary line and
# at most a whole error report (3, 4); never a signal, a hang or exit 7;
# the task file unchanged and nothing else beside it.
#
#   damaged.sh all COUNT     make the inputs, run them, JOBS at a time
#   damaged.sh one INPUT     one input (used by "all")
set -u
CAMP_CAT=${CAMP_CAT:-damaged}
source "$(dirname "$0")/lib.sh"

one() {
  local in=$1 name
  name=$(basename "$in" .qvd)
  local box=$CAMP_OUT/w/$name dir
  dir=$box/task
  rm -rf "$box"
  sandbox "$box"
  mkdir -p "$dir"
  cp "$in" "$dir/t.qvd"
  local sum
  sum=$(md5 "$dir/t.qvd")
  vaxo_run "$box" "$dir" t.qvd -c
  record "$name" run "rc $RUN_RC ${RUN_SECS}s"
  printf '%s\t%s\t%s\n' "$name" "$RUN_RC" "$RUN_SECS" >>"$CAMP_OUT/rc.tsv"
  check_batch "$name" "$box" "$dir" "$sum" "$CAMP_OUT/inputs/$name.qvd"
  if [[ -n $CHK_FAULT ]]; then
    cp "$box/stderr" "$CAMP_OUT/repro/$name.stderr" 2>/dev/null
  fi
  rm -rf "$box"
}

# The shipped example with values at and beyond the check's bounds, and the
# fixtures of the tests as they are.
edge_inputs() {
  local d=$1 m l
  for m in 1e-6 1e-4 1; do
    for l in 1e3 1e5 1e7; do
      $QVD variant "$CAMP_EXAMPLE" "$d/edge_mod${m}_load${l}.qvd" --modulus "$m" --load "$l"
    done
  done
  $QVD variant "$CAMP_EXAMPLE" "$d/edge_load-1e7.qvd" --load -1e7
  $QVD variant "$CAMP_EXAMPLE" "$d/edge_mod1e9.qvd" --modulus 1e9
  $QVD variant "$CAMP_EXAMPLE" "$d/edge_div999x100.qvd" --div 999 100
  $QVD variant "$CAMP_EXAMPLE" "$d/edge_div1000x1.qvd" --div 1000 1
  $QVD variant "$CAMP_EXAMPLE" "$d/edge_div0x4.qvd" --div 0 4
  local f
  for f in "$CAMP_DIR"/tasks/*.qvd "$CAMP_DIR"/../shell/fixtures/*.qvd; do
    cp "$f" "$d/fixture_$(basename "$f")"
  done
}

all() {
  local count=$1
  mkdir -p "$CAMP_OUT/inputs" "$CAMP_OUT/repro" "$CAMP_OUT/w"
  : >"$CAMP_OUT/rc.tsv"
  edge_inputs "$CAMP_OUT/inputs"
  $QVD damage "$CAMP_OUT/inputs" "$count" "${CAMP_SEED:-56}" "$CAMP_EXAMPLE" \
    "$CAMP_DIR/tasks/klein.qvd" "$CAMP_DIR/tasks/last0.qvd" \
    "$CAMP_DIR/../shell/fixtures/wohnanlage_saeulen.qvd" >/dev/null
  ls "$CAMP_OUT"/inputs/*.qvd | xargs -P "${JOBS:-12}" -n 1 bash "$0" one
  # Exit statuses by kind of input, for the log.
  awk -F'\t' '{k=$1; sub(/_.*/,"",k); if ($1 ~ /^(edge|fixture)/) k="edge+fixture"; else {m=$1; sub(/^[^_]*_/,"",m); sub(/[0-9].*/,"",m); k=k"/"m}
              n[k]++; r[k" "$2]++; ks[k]=1; rs[$2]=1}
       END{split("0 2 3 4 5 6 7 124 137", cs, " ");
           printf "%-24s %5s", "input", "n"; for (i = 1; i in cs; i++) printf " %6s", "rc" cs[i]; print "";
           for (k in ks) {l = sprintf("%-24s %5d", k, n[k]); for (i = 1; i in cs; i++) l = l sprintf(" %6d", r[k" "cs[i]]); print l | "sort"}}' \
    "$CAMP_OUT/rc.tsv" >"$CAMP_OUT/exit_statuses.txt"
  rmdir "$CAMP_OUT/w" 2>/dev/null
}

case ${1:-} in
  one) one "$2" ;;
  all) all "${2:-300}" ;;
  *) echo "usage: damaged.sh all COUNT | one INPUT" >&2; exit 2 ;;
esac
