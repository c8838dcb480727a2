#!/usr/bin/env bash
# CPU use of the Release client on a still screen under Xvfb, beside a bare SDL program that
# blocks on events. Goal: the client under 1 % of one core.
#   bench/idle/check.sh [build dir, default build] [seconds, default 20]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
seconds=${2:-20}
client=$build/tarnwick
floor=$build/bench/bench_idle_sdl_wait
for f in "$client" "$floor"; do
  [ -x "$f" ] || { echo "missing $f: build $build in Release with TARNWICK_BENCH=ON" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

game=$(cd "$build/game" && pwd)
printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Tarnwick]\n"Install Dir"="%s"\n"FullScreen"=dword:00000000\n' \
  "$game" >"$work/registry.reg"
export TARNWICK_REGISTRY=$work/registry.reg

ticks_per_second=$(getconf CLK_TCK)
# CPU clock ticks (user + system) of each thread of a process so far: "name ticks" lines.
threads() {
  for t in /proc/"$1"/task/*; do
    printf '%s %s\n' "$(tr ' ' '_' <"$t/comm")" "$(awk '{ print $14 + $15 }' "$t/stat")"
  done
}

measure() {
  local name=$1; shift
  "$@" >"$work/$name.log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  sleep 3 # start-up and the first screen are not idle time
  threads "$pid" >"$work/$name.start"
  sleep "$seconds"
  threads "$pid" >"$work/$name.end"
  kill "$pid"
  # Per thread (the first is the main loop; SDLAudio* is SDL's mixer thread), then the sum.
  awk -v s="$seconds" -v hz="$ticks_per_second" -v n="$name" '
    NR == FNR { start[$1] += $2; next }
    { used = ($2 - start[$1]) * 100 / hz / s; total += used
      if (used > 0 || FNR == 1) printf "  %-26s %6.2f %%\n", $1, used }
    END { printf "%-28s %6.2f %% of one core over %d s\n", n, total, s }' \
    "$work/$name.start" "$work/$name.end"
}

measure "bare SDL, blocking wait" "$floor"
measure "tarnwick, still screen" "$client"
