#!/usr/bin/env bash
# File-system faults: full and read-only folders (tmpfs mounts in a mount
# namespace of their own, so root only), read-only old reports, a FIFO or a
# folder as the task, links in the report's and the work files' places.
# After each case the templates in the data folder must be whole, and a
# normal run in the same data folder, the fault taken away, must work.
set -u
CAMP_CAT=fsfaults
source "$(dirname "$0")/lib.sh"

if [[ $(id -u) != 0 ]]; then
  record all note "skipped: needs root for the tmpfs mounts"
  exit 0
fi
if [[ -z ${CAMP_IN_NS:-} ]]; then
  CAMP_IN_NS=1 exec unshare -m --propagation private bash "$0" "$@"
fi

W=$CAMP_OUT/w
rm -rf "$W"
mkdir -p "$W" "$CAMP_OUT/repro"
$QVD variant "$CAMP_EXAMPLE" "$CAMP_OUT/big40.qvd" --div 40 40
NOBODY=65534

mnt() {  # DIR SIZE
  mkdir -p "$1"
  mount -t tmpfs -o "size=$2,mode=0777" tmpfs "$1"
}
fill() {  # DIR: takes every free byte
  dd if=/dev/zero of="$1/.fill" bs=4k status=none 2>/dev/null
  dd if=/dev/zero of="$1/.fill2" bs=64 status=none 2>/dev/null
  true
}

# new_case NAME: a box with the example as t.qvd; sets BOX, DIR, SUM.
new_case() {
  CASE=$1
  BOX=$W/$1
  DIR=$BOX/task
  sandbox "$BOX"
  mkdir -p "$DIR"
  cp "$CAMP_EXAMPLE" "$DIR/t.qvd"
  SUM=$(md5 "$DIR/t.qvd")
}

err() { grep -v wartet "$BOX/stderr" | head -c 240 | tr '\n' ' '; }

# expect_refusal: the run ended with a refusal and wrote nothing.
expect_refusal() {
  record "$CASE" run "rc $RUN_RC ${RUN_SECS}s: $(err)"
  rc_fault "$CASE" && return
  if [[ $RUN_RC == 0 ]]; then
    record "$CASE" wrong0 "rc 0 where a refusal was expected"
  elif [[ $RUN_RC == 7 ]]; then
    record "$CASE" exit7 "$(err)"
  fi
  [[ $(md5 "$DIR/t.qvd") == "$SUM" ]] || record "$CASE" lost "task file changed"
  [[ ! -s $DIR/vaxoerge.dat ]] || record "$CASE" wrong "rc $RUN_RC with a summary line"
  local f
  f=$(leftovers "$DIR" '^(t\.qvd|\.fill2?|vaxoerge\.dat)$')
  [[ -z $f ]] || record "$CASE" leftover "beside the task: $f"
  f=$(leftovers "$BOX/data" "$DATA_OK|^\.fill2?$")
  [[ -z $f ]] || record "$CASE" leftover "in the data folder: $f"
}

# after_case: the templates, then a normal run with the fault taken away.
after_case() {
  local f
  f=$(templates_fault "$BOX/data")
  [[ -z $f ]] || record "$CASE" lost "templates after the fault: $f"
  rm -f "$DIR/.fill" "$DIR/.fill2" "$BOX/data/.fill" "$BOX/data/.fill2" "$DIR/t.rtf" "$DIR/vaxoerge.dat"
  vaxo_run "$BOX" "$DIR" t.qvd -c
  record "$CASE/after" run "rc $RUN_RC ${RUN_SECS}s"
  [[ $RUN_RC == 0 ]] || record "$CASE/after" wrong "the normal run after the fault ended $RUN_RC: $(err)"
  check_batch "$CASE/after" "$BOX" "$DIR" "$SUM"
}

# Task folder on a full tmpfs.
case_taskfull() {
  new_case taskfull
  mnt "$DIR" 256k
  cp "$CAMP_EXAMPLE" "$DIR/t.qvd"
  fill "$DIR"
  vaxo_run "$BOX" "$DIR" t.qvd -c
  expect_refusal
  umount "$DIR" && mkdir -p "$DIR" && cp "$CAMP_EXAMPLE" "$DIR/t.qvd"
  after_case
}

# Data folder on a small tmpfs: the work files, pictures or templates do
# not fit.
case_datafull() {
  for size in 64k 200k 1200k; do
    new_case "datafull$size"
    cp "$CAMP_OUT/big40.qvd" "$DIR/t.qvd"
    SUM=$(md5 "$DIR/t.qvd")
    mnt "$BOX/data" "$size"
    vaxo_run "$BOX" "$DIR" t.qvd -c
    if [[ $RUN_RC == 0 ]]; then
      record "$CASE" run "rc 0 ${RUN_SECS}s (it fitted)"
      check_batch "$CASE" "$BOX" "$DIR" "$SUM"
    else
      expect_refusal
    fi
    mount -o remount,size=16m "$BOX/data"
    after_case
  done
}

# Read-only task folder, cwd there and elsewhere.
case_taskro_cwd() {
  for where in here elsewhere; do
    new_case "taskro-cwd$where"
    mnt "$DIR" 1m
    cp "$CAMP_EXAMPLE" "$DIR/t.qvd"
    mount -o remount,ro "$DIR"
    if [[ $where == here ]]; then
      vaxo_run "$BOX" "$DIR" t.qvd -c
    else
      mkdir -p "$BOX/cwd"
      vaxo_run "$BOX" "$BOX/cwd" "$DIR/t.qvd" -c
      [[ ! -s $BOX/cwd/vaxoerge.dat ]] || record "$CASE" wrong "rc $RUN_RC with a summary line in the cwd"
    fi
    expect_refusal
    umount "$DIR" && cp "$CAMP_EXAMPLE" "$DIR/t.qvd"
    after_case
  done
}

# Task folder not writable for the user.
case_taskfolder_eacces() {
  new_case taskfolder-eacces
  chown -R "$NOBODY:$NOBODY" "$BOX"
  chown root:root "$DIR"
  chmod 755 "$DIR"
  RUN_AS=$NOBODY vaxo_run "$BOX" "$DIR" t.qvd -c
  expect_refusal
  chown -R root:root "$BOX"
  after_case
}

# A read-only old report: the run must not take away what it may not
# write (refused before anything is written, the old report kept).
case_oldreport_ro() {
  for who in root nobody; do
    new_case "oldreport-ro-$who"
    vaxo_run "$BOX" "$DIR" t.qvd -c
    rm -f "$DIR/vaxoerge.dat"
    echo "{\\rtf1 alter Bericht}" >"$DIR/t.rtf"
    chmod 0444 "$DIR/t.rtf"
    old=$(md5 "$DIR/t.rtf")
    if [[ $who == nobody ]]; then
      chown -R "$NOBODY:$NOBODY" "$BOX"
      chown root:root "$DIR/t.rtf"
      RUN_AS=$NOBODY vaxo_run "$BOX" "$DIR" t.qvd -c
    else
      vaxo_run "$BOX" "$DIR" t.qvd -c
    fi
    record "$CASE" run "rc $RUN_RC ${RUN_SECS}s: $(err)"
    rc_fault "$CASE" ||
      if [[ ! -e $DIR/t.rtf ]]; then
        record "$CASE" lost "read-only old report deleted (rc $RUN_RC)"
      elif [[ $(md5 "$DIR/t.rtf") != "$old" ]]; then
        record "$CASE" lost "read-only old report replaced (rc $RUN_RC, mode $(stat -c %a "$DIR/t.rtf"))"
      fi
    chown -R root:root "$BOX"
    after_case
  done
}

# A FIFO and a folder as the task: refused at once, with a text that says so.
case_task_kinds() {
  for kind in fifo folder; do
    new_case "task-$kind"
    rm "$DIR/t.qvd"
    if [[ $kind == fifo ]]; then mkfifo "$DIR/t.qvd"; else mkdir "$DIR/t.qvd"; fi
    vaxo_run "$BOX" "$DIR" t.qvd -c
    record "$CASE" run "rc $RUN_RC ${RUN_SECS}s: $(err)"
    if ! rc_fault "$CASE"; then
      [[ $RUN_RC == 2 ]] || record "$CASE" wrong "rc $RUN_RC, expected 2: $(err)"
      ! grep -q "nicht vorhanden" "$BOX/stderr" || record "$CASE" wrong "message says the file is missing: $(err)"
      f=$(leftovers "$DIR" '^(t\.qvd)$')
      [[ -z $f ]] || record "$CASE" leftover "beside the task: $f"
    fi
    rm -rf "$DIR/t.qvd"
    cp "$CAMP_EXAMPLE" "$DIR/t.qvd"
    after_case
  done
}

# The report's name a dangling link: refused, the link's target not made.
case_report_dangling() {
  new_case report-dangling
  ln -s "$BOX/nowhere/bericht.rtf" "$DIR/t.rtf"
  mkdir -p "$BOX/nowhere"
  vaxo_run "$BOX" "$DIR" t.qvd -c
  record "$CASE" run "rc $RUN_RC ${RUN_SECS}s: $(err)"
  if ! rc_fault "$CASE"; then
    [[ ! -e $BOX/nowhere/bericht.rtf ]] || record "$CASE" lost "the link's target was created"
    [[ $RUN_RC != 0 ]] || record "$CASE" wrong0 "rc 0 for a dangling report link"
  fi
  rm -f "$DIR/t.rtf"
  after_case
}

# The report's name and the data folder's own files links to victims.
case_links_to_victims() {
  new_case links-to-victims
  mkdir -p "$BOX/victims"
  ln -s "$BOX/victims/report" "$DIR/t.rtf"
  for f in vaxo.tmp vaxo.pkt vaxo.erg VAXO.rtf VAXO.wmf VAXOb.wmf; do
    ln -s "$BOX/victims/$f" "$BOX/data/$f"
  done
  for f in report vaxo.tmp vaxo.pkt vaxo.erg VAXO.rtf VAXO.wmf VAXOb.wmf; do
    echo "Opfer $f, bleibt so" >"$BOX/victims/$f"
  done
  vaxo_run "$BOX" "$DIR" t.qvd -c
  record "$CASE" run "rc $RUN_RC ${RUN_SECS}s: $(err)"
  if ! rc_fault "$CASE"; then
    for f in report vaxo.tmp vaxo.pkt vaxo.erg VAXO.rtf VAXO.wmf VAXOb.wmf; do
      [[ $(cat "$BOX/victims/$f") == "Opfer $f, bleibt so" ]] || record "$CASE" lost "victim of the link $f written"
    done
    [[ $RUN_RC == 0 ]] || record "$CASE" wrong "rc $RUN_RC: $(err)"
  fi
  rm -f "$DIR/t.rtf" "$DIR/vaxoerge.dat"
  after_case
}

# vaxo.lock a link: no lock to be had (5281, 4); the victim untouched.
case_lock_link() {
  new_case lock-link
  mkdir -p "$BOX/victims"
  echo "Opfer" >"$BOX/victims/lock"
  ln -s "$BOX/victims/lock" "$BOX/data/vaxo.lock"
  vaxo_run "$BOX" "$DIR" t.qvd -c
  expect_refusal
  [[ $(cat "$BOX/victims/lock") == Opfer ]] || record "$CASE" lost "victim of the lock link written"
  rm -f "$BOX/data/vaxo.lock"
  after_case
}

# A template in the data folder a link to /dev/zero: no hang.
case_template_devzero() {
  new_case template-devzero
  ln -s /dev/zero "$BOX/data/kolhead.rtf"
  vaxo_run "$BOX" "$DIR" t.qvd -c
  record "$CASE" run "rc $RUN_RC ${RUN_SECS}s: $(err)"
  rc_fault "$CASE" || [[ $RUN_RC != 0 ]] || check_batch "$CASE" "$BOX" "$DIR" "$SUM"
  rm -f "$BOX/data/kolhead.rtf" "$DIR/t.rtf" "$DIR/vaxoerge.dat"
  after_case
}

# A report cut by a full disk must not stay as a template either: an empty
# template planted in the data folder ends the run without a report.
case_template_empty() {
  new_case template-empty
  : >"$BOX/data/kolhead.rtf"
  vaxo_run "$BOX" "$DIR" t.qvd -c
  if [[ $RUN_RC == 0 ]]; then
    record "$CASE" run "rc 0 ${RUN_SECS}s"
    f=$(report_fault "$DIR/t.rtf")
    [[ -z $f ]] || record "$CASE" wrong0 "report with an empty header template: $f"
  else
    expect_refusal
  fi
  rm -f "$BOX/data/kolhead.rtf"
  after_case
}

# Each case in its own folders, all at once.
pids=()
for c in taskfull datafull taskro_cwd taskfolder_eacces oldreport_ro task_kinds report_dangling links_to_victims lock_link template_devzero template_empty; do
  "case_$c" &
  pids+=($!)
done
wait "${pids[@]}"

umount -R "$W"/*/task "$W"/*/data 2>/dev/null
[[ -n ${CAMP_KEEP:-} ]] || rm -rf "$W"
true
