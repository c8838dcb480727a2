#!/usr/bin/env bash
# scripts/fuzz-run over stand-in fuzz programs: a finding lets the other targets run, and a
# Ctrl-C at the terminal, a SIGTERM to the script or a signal to the running target alone stops
# the whole run with the interrupt's status, naming the target, and never counts as a finding.
#   fuzz_run_test.sh PATH/TO/scripts/fuzz-run
set -uo pipefail
run=${1:?"usage: fuzz_run_test.sh PATH/TO/fuzz-run"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Every run gets a process group of its own, as a command started from a terminal does.
set -m

mkdir -p "$work/build/fuzz"
# Each stand-in notes its start; libFuzzer ends with 72 when a signal stops it.
cat > "$work/build/fuzz/fuzz_slow" << 'EOF'
#!/usr/bin/env bash
sleep 120 > /dev/null 2>&1 &
trap 'kill $!; exit 72' INT TERM
echo "slow $$" >> "$FUZZ_RUN_LOG"
wait
EOF
cat > "$work/build/fuzz/fuzz_quick" << 'EOF'
#!/usr/bin/env bash
echo "quick $$" >> "$FUZZ_RUN_LOG"
EOF
cat > "$work/build/fuzz/fuzz_crash" << 'EOF'
#!/usr/bin/env bash
echo "crash $$" >> "$FUZZ_RUN_LOG"
exit 77
EOF
chmod +x "$work/build/fuzz/"*

passed=0
failed=0
fail() {
  echo "FAIL [$case]: $*" >&2
  echo "--- stderr:" >&2
  cat "$work/err" >&2
  ok=0
}

# Waits up to 30 s for a line of the log that starts with the word.
started() {
  for _ in $(seq 300); do
    grep -q "^$1 " "$FUZZ_RUN_LOG" 2> /dev/null && return 0
    sleep 0.1
  done
  return 1
}

# case | targets | what stops it | status | the one line that must be on stderr
cases=(
  "finding|crash quick|nothing|1|scripts/fuzz: 1 of 2 targets stopped early: crash"
  "ctrl-c|slow quick|INT to the group|130|scripts/fuzz: interrupted during slow"
  "sigterm|quick slow quick|TERM to the script|143|scripts/fuzz: interrupted during slow"
  "target alone|slow quick|INT to the target|130|scripts/fuzz: interrupted during slow"
)
for row in "${cases[@]}"; do
  IFS='|' read -r case targets how want_status want_line <<< "$row"
  export FUZZ_RUN_LOG=$work/$case.log
  : > "$FUZZ_RUN_LOG"
  ok=1
  read -r -a list <<< "$targets"
  # Whatever this test was started with, the run starts as from a terminal: signals not ignored.
  env --default-signal=INT,TERM bash "$run" "$work/build" 5 "${list[@]}" > "$work/out" 2> "$work/err" &
  pid=$!
  if [ "$how" != nothing ]; then
    if ! started slow; then
      fail "the slow target never started"
    else
      case $how in
        "INT to the group") kill -INT -- "-$pid" ;;
        "TERM to the script") kill -TERM "$pid" ;;
        "INT to the target") kill -INT "$(awk '$1 == "slow" { print $2 }' "$FUZZ_RUN_LOG")" ;;
      esac
    fi
  fi
  for _ in $(seq 300); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2> /dev/null; then
    fail "still running 30 s after: $how"
    kill -KILL -- "-$pid" 2> /dev/null
  fi
  wait "$pid"
  status=$?
  [ "$status" -eq "$want_status" ] || fail "exit status $status, not $want_status"
  grep -qF -- "$want_line" "$work/err" || fail "no line \"$want_line\""
  if [ "$how" != nothing ]; then
    grep -q "stopped early" "$work/err" && fail "the interrupt was reported as a finding"
    # Nothing starts after the interrupted target.
    [ "$(tail -n 1 "$FUZZ_RUN_LOG" | cut -d' ' -f1)" = slow ] || fail "a target started after the interrupt"
    slow=$(awk '$1 == "slow" { print $2 }' "$FUZZ_RUN_LOG")
    if [ -n "$slow" ] && kill -0 "$slow" 2> /dev/null; then
      fail "the interrupted target was left running"
      kill -KILL "$slow"
    fi
  else
    grep -q "^quick " "$FUZZ_RUN_LOG" || fail "the target after the finding did not run"
  fi
  if [ "$ok" -eq 1 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
