#!/usr/bin/env bash
# The toolkit's figures on this machine: cold start to the first frame, idle frames and CPU, resident
# memory, each against a bare SDL2 window with a GL renderer, and the game's memory on its main menu;
# then the frame, text and picture loading benchmarks.
#   bench/platform_figures.sh [BUILD_DIR]     (default build/release; build it with make run or
#                                               cmake --preset release && cmake --build build/release)
set -euo pipefail
build=$(realpath "${1:-build/release}")
bench=$build/bench
toolkit=$bench/bench_platform_toolkit
bare=$bench/bench_platform_bare_window
export TURF_CONTENT_DIR=${TURF_CONTENT_DIR:-$build/content}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for f in "$toolkit" "$bare"; do
  [[ -x $f ]] || { echo "platform_figures: $f is missing: build the release preset first" >&2; exit 1; }
done

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

# Cold start: from exec to the first presented frame (the process ends right after it).
start_of() {
  for _ in 1 2 3 4 5 6 7; do
    local t0; t0=$(now_ms)
    "$@" >/dev/null 2>&1 || true
    echo $(( $(now_ms) - t0 ))
  done | median
}
bare_ms=$(start_of "$bare")
toolkit_ms=$(TURF_BENCH_FIRST_FRAME=1 start_of "$toolkit" --headless --data-dir "$data")
echo "cold start to first frame: toolkit ${toolkit_ms} ms, bare SDL2 GL window ${bare_ms} ms" \
     "(ratio $(awk -v a="$toolkit_ms" -v b="$bare_ms" 'BEGIN {printf "%.2f", a / b}'); goal <= 1.5)"

# Idle: the sample screen drawn, then nothing moves for 10 s. CPU from /proc/<pid>/stat.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
hz=$(getconf CLK_TCK)
idle() { # label, then the command
  local label=$1; shift
  local out; out=$(mktemp)
  TURF_BENCH_IDLE_SECONDS=12 "$@" --data-dir "$data" >"$out" 2>/dev/null &
  local pid=$!
  sleep 1
  local t0; t0=$(ticks $pid); toolkit_rss=$(rss_kb $pid)
  sleep 10
  local t1; t1=$(ticks $pid)
  wait $pid || true
  echo "idle over 10 s ($label): $(grep -o '[0-9]*$' "$out") frames presented after the first," \
       "CPU $(awk -v d=$((t1 - t0)) -v hz="$hz" 'BEGIN {printf "%.2f", 100 * d / hz / 10}') % of a core (goal 0 frames, <= 0.5 %)"
  rm -f "$out"
}
# Headless on SDL's offscreen driver, and on a real display (here Xvfb).
idle "offscreen, --headless" "$toolkit" --headless
if command -v Xvfb >/dev/null; then
  Xvfb :87 -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  DISPLAY=:87 SDL_VIDEODRIVER=x11 idle "X11 on Xvfb" "$toolkit" --window 540x960
  kill $xvfb
fi

"$bare" 3 &
pid=$!
sleep 1
bare_rss=$(rss_kb $pid)
wait $pid || true
echo "resident memory after start: toolkit $((toolkit_rss / 1024)) MB, bare SDL2 GL window $((bare_rss / 1024)) MB" \
     "(+$(((toolkit_rss - bare_rss) / 1024)) MB; goal <= +30 MB)"

# The real game's main menu, headless at the usual window size and at the design size: memory once
# the first screen is up (the game and its content, fonts and music included).
# Beside the whole, the game's anonymous pages (the software GL's code mapped from its files left out)
# and what it holds above a bare GL window of the same size.
anon_kb() { awk '/^RssAnon/ {print $2}' "/proc/$1/status"; }
game_rss() { # the window size, then the arguments
  local size=$1; shift
  "$build/turf" --headless --data-dir "$data" --window "$size" "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 2
  local kb; kb=$(rss_kb $pid)
  local anon; anon=$(anon_kb $pid)
  kill $pid; wait $pid 2>/dev/null || true
  local bare_kb; bare_kb=$("$bare" --resident "$size")
  echo "$((kb / 1024)) MB (anonymous $((anon / 1024)) MB, +$(((kb - bare_kb) / 1024)) MB above a bare GL window)"
}
if [[ -x $build/turf ]]; then
  echo "resident memory of the game on the main menu: $(game_rss 540x960) at 540x960," \
       "$(game_rss 1080x1920) at 1080x1920 (goal <= 130 MB)"
fi

echo
(cd "$build" && ./bench/bench_platform_frame --benchmark_counters_tabular=true)
(cd "$build" && ./bench/bench_platform_pictures --benchmark_counters_tabular=true)
