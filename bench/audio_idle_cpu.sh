#!/usr/bin/env bash
# CPU the game takes while it idles on its main menu with the menu music playing: percent of one core
# over 10 s from /proc/<pid>/stat, with the dummy audio driver (which pulls the mix in real time), the
# interface and audio threads apart, several runs, and the load average.
#   bench/audio_idle_cpu.sh [GAME_BINARY] [RUNS]     (default build/release/turf, 5 runs)
set -euo pipefail
game=$(realpath "${1:-build/release/turf}")
runs=${2:-5}
[[ -x $game ]] || { echo "audio_idle_cpu: $game is missing: build the release preset first" >&2; exit 1; }
export TURF_CONTENT_DIR=${TURF_CONTENT_DIR:-$(dirname "$game")/content}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
hz=$(getconf CLK_TCK)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

ticks() { awk '{print $14 + $15}' "$1"; }   # utime + stime of a /proc stat file, in clock ticks
ns() { awk '{print $1}' "$1/schedstat"; }     # time on a CPU of a task, in nanoseconds
pct() { awk -v d="$1" -v per="$2" 'BEGIN {printf "%.2f", 100 * d / per / 10}'; }
for run in $(seq "$runs"); do
  "$game" --headless --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  sleep 3 # the menu is up and its music has started
  declare -A before=()
  for t in /proc/$pid/task/*; do before[$t]=$(ns "$t"); done
  total0=$(ticks "/proc/$pid/stat")
  sleep 10
  total1=$(ticks "/proc/$pid/stat")
  threads="" sum=0
  for t in /proc/$pid/task/*; do
    [[ -n ${before[$t]:-} ]] || continue
    d=$(( $(ns "$t") - before[$t] ))
    sum=$(( sum + d ))
    (( d > 1000000 )) && threads+=" $(cat "$t/comm")=$(pct $d 1e9)"
  done
  unset before
  kill "$pid"; wait "$pid" 2>/dev/null || true
  printf 'run %d: %s %% of a core from /proc/<pid>/stat, %s %% from the threads'"'"' schedstat (%s ) load average %s\n' \
    "$run" "$(pct $((total1 - total0)) "$hz")" "$(pct $sum 1e9)" "$threads" "$(cut -d' ' -f1-3 /proc/loadavg)"
done
