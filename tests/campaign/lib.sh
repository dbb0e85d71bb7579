# Shared by the campaign's category scripts (sourced, not run).
#
# Expects CAMP_BUILD (the build folder), CAMP_OUT (this category's output
# folder) and CAMP_CAT (the category's name) in the environment.
#
# Results go to $CAMP_OUT/results.tsv, one line per run and one per fault:
#   category  case  kind  detail  reproducer
# kind "run" counts a run; every other kind is a fault of that case:
# crash, hang, wrong0, exit7, stars, lost, leftover, note.

CAMP_DIR=${CAMP_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)}
CAMP_VAXO=$CAMP_BUILD/bin/vaxo
CAMP_SHARE=$CAMP_BUILD/share/vaxo/data
CAMP_EXAMPLE=$CAMP_SHARE/beispiel.qvd
CAMP_TIMEOUT=${CAMP_TIMEOUT:-60}
QVD="python3 $CAMP_DIR/qvd.py"

# The files a batch run may leave beside its task and in its data folder.
BESIDE_OK='^(t\.qvd|t\.rtf|vaxoerge\.dat)$'
DATA_OK='^(VAXO\.rtf|VAXO\.wmf|VAXOb\.wmf|kolhead\.rtf|kolfoot\.rtf|kolhdr[123]\.txt|vaxo\.(erg|pkt|tmp|lock))$'

record() {  # case kind detail [reproducer]
  printf '%s\t%s\t%s\t%s\t%s\n' "$CAMP_CAT" "$1" "$2" "${3//$'\t'/ }" "${4:-}" >>"$CAMP_OUT/results.tsv"
}

# sandbox DIR: a home, XDG folders, a temp folder, a data folder and a
# registry of the run's own.
sandbox() {
  mkdir -p "$1"/{home,cfg,xdata,cache,run,tmp,data}
  chmod 700 "$1/run"
}

# vaxo_run SANDBOX CWD ARGS...: runs vaxo there under timeout with the
# sandbox's environment; sets RUN_RC, RUN_SECS and leaves the error output
# in SANDBOX/stderr. KOLVANE_DATA / KOLVANE_REGISTRY may be overridden
# through RUN_DATA / RUN_REGISTRY (a shared data folder), RUN_AS runs the
# program as another uid.
vaxo_run() {
  local box=$1 cwd=$2
  shift 2
  local data=${RUN_DATA:-$box/data} reg=${RUN_REGISTRY:-$box/registry.ini}
  local -a pre=()
  [[ -n ${RUN_AS:-} ]] && pre=(setpriv --reuid="$RUN_AS" --regid="$RUN_AS" --clear-groups)
  RUN_BOX=$box
  local t0=$EPOCHREALTIME
  (cd "$cwd" && exec "${pre[@]}" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 \
    KOLVANE_DATA="$data" KOLVANE_REGISTRY="$reg" HOME="$box/home" \
    XDG_CONFIG_HOME="$box/cfg" XDG_DATA_HOME="$box/xdata" XDG_CACHE_HOME="$box/cache" \
    XDG_RUNTIME_DIR="$box/run" TMPDIR="$box/tmp" QT_QPA_PLATFORM=offscreen \
    ${CAMP_THREADS:+KOLVANE_CALC_THREADS=$CAMP_THREADS} \
    timeout -k 5 "$CAMP_TIMEOUT" "$CAMP_VAXO" "$@") >"$box/stdout" 2>"$box/stderr"
  RUN_RC=$?
  RUN_SECS=$(awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN{printf "%.1f", b-a}')
}

# rc_fault CASE [REPRO]: records a crash or a hang for the last run; true
# when there was one.
rc_fault() {
  if [[ $RUN_RC == 124 ]] || { [[ $RUN_RC == 137 ]] && awk -v s="$RUN_SECS" -v t="$CAMP_TIMEOUT" 'BEGIN{exit !(s>=t)}'; }; then
    record "$1" hang "no end after ${CAMP_TIMEOUT} s" "${2:-}"
    return 0
  fi
  if ((RUN_RC > 128)); then
    record "$1" crash "signal $((RUN_RC - 128)) after $RUN_SECS s: $(tail -c 300 "$RUN_BOX/stderr" 2>/dev/null | tr '\n' ' ')" "${2:-}"
    return 0
  fi
  return 1
}

report_fault() {  # FILE: prints nothing when the report is whole
  local f
  f=$($QVD report "$1") || echo "$f"
}

summary_fault() {  # FILE: prints nothing for a right summary file
  local f
  f=$($QVD summary "$1") || echo "$f"
}

# leftovers DIR REGEX: the names in DIR that REGEX does not allow.
leftovers() {
  local n
  for n in $(ls -A "$1" 2>/dev/null); do
    [[ $n =~ $2 ]] || printf '%s ' "$n"
  done
}

# templates_fault DATA: prints what is wrong with the templates there.
templates_fault() {
  local f
  for f in kolhead.rtf kolfoot.rtf kolhdr1.txt kolhdr2.txt kolhdr3.txt; do
    [[ -e $1/$f ]] || continue
    [[ -s $1/$f ]] || { printf '%s empty; ' "$f"; continue; }
    cmp -s "$1/$f" "$CAMP_SHARE/$f" || printf '%s differs from the shipped one; ' "$f"
  done
  [[ ! -e $1/kolhead.rtf ]] || head -c 6 "$1/kolhead.rtf" | grep -q '^{\\rtf1' || printf 'kolhead.rtf without {\\rtf1; '
}

# keep_repro NAME FILE...: copies the files into the reproducer folder,
# prints the folder.
keep_repro() {
  local d=$CAMP_OUT/repro/$1
  shift
  mkdir -p "$d"
  cp -a "$@" "$d/" 2>/dev/null
  echo "$d"
}

md5() { md5sum <"$1" | cut -c1-32; }

# check_batch CASE BOX TASKDIR MD5 [REPRO]: the usual verdict on a batch run
# of TASKDIR/t.qvd with cwd TASKDIR and no earlier report. Sets CHK_FAULT
# when a fault was recorded.
check_batch() {
  local c=$1 box=$2 dir=$3 sum=$4 repro=${5:-}
  CHK_FAULT=
  if rc_fault "$c" "$repro"; then CHK_FAULT=1; return; fi
  local rep=$dir/t.rtf line=$dir/vaxoerge.dat f
  [[ $(md5 "$dir/t.qvd") == "$sum" ]] || { record "$c" lost "task file changed (rc $RUN_RC)" "$repro"; CHK_FAULT=1; }
  case $RUN_RC in
    0)
      f=$( [[ -e $rep ]] && report_fault "$rep" || echo "no report")
      [[ -z $f ]] || { record "$c" wrong0 "report: $f" "$repro"; CHK_FAULT=1; }
      f=$(summary_fault "$line")
      if [[ $f == stars ]]; then record "$c" stars "$(head -c 40 "$line")" "$repro"; CHK_FAULT=1
      elif [[ -n $f ]]; then record "$c" wrong0 "summary line: $f" "$repro"; CHK_FAULT=1; fi
      ;;
    7)
      record "$c" exit7 "$(grep -v wartet "$box/stderr" | head -c 200 | tr '\n' ' ')" "$repro"; CHK_FAULT=1
      ;;
    *)
      # A refusal: no summary line; a report only after input or
      # calculation errors (3, 4), and then whole, or with code 6 when only
      # the summary line could not be written (its box names it), whole too.
      [[ ! -e $line ]] || { record "$c" wrong "rc $RUN_RC with a summary line" "$repro"; CHK_FAULT=1; }
      if [[ -e $rep ]]; then
        if [[ $RUN_RC == 3 || $RUN_RC == 4 ]] ||
          { [[ $RUN_RC == 6 ]] && grep -q 'Zusammenfassung der Setzungen nicht geschrieben' "$box/stderr"; }; then
          f=$(report_fault "$rep")
          [[ -z $f ]] || { record "$c" wrong "rc $RUN_RC, error report: $f" "$repro"; CHK_FAULT=1; }
        else
          record "$c" leftover "rc $RUN_RC with a report beside the task" "$repro"; CHK_FAULT=1
        fi
      fi
      ;;
  esac
  f=$(leftovers "$dir" "$BESIDE_OK")
  [[ -z $f ]] || { record "$c" leftover "beside the task: $f" "$repro"; CHK_FAULT=1; }
}
