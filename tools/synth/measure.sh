#!/usr/bin/env bash
# Renders every event of the sound bank offline through the game's own mixer and prints its levels
# (sox stats): the music events, the action-phase event under every mood at a low and a high
# intensity, a stop with its fade-out, and the interface sounds.
#
#   tools/synth/measure.sh [BUILD_FOLDER]      (default: build/dev; build turf_eventrender and
#                                               turf_content in it first)
#
# "peak" and "RMS" are dBFS (a sound that reaches full scale is flagged as clipping); "freq" is sox's
# rough frequency, a quick look at where a sound's energy sits.
set -euo pipefail

build=${1:-build/dev}
render="$build/tools/synth/turf_eventrender"
audio="$build/content/audio"
if [[ ! -x "$render" || ! -f "$audio/bank.json" ]]; then
  echo "measure.sh: build turf_eventrender and turf_content in $build first" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() { # label file [trim arguments]
  local label=$1 file=$2
  shift 2
  local stats freq
  stats=$(sox "$file" -n "$@" stats 2>&1)
  freq=$(sox "$file" -n "$@" stat 2>&1 | awk '/Rough/{print ($3 < 0 ? "-" : $3)}')
  awk -v label="$label" -v freq="$freq" '
    /^Pk lev dB/ {peak=$4} /^RMS lev dB/ {rms=$4} /^Num samples/ {n=$3}
    END {printf "%-30s peak %7s  RMS %7s  freq %6s Hz\n", label, peak, rms, freq}' <<<"$stats"
  if awk '/^Pk lev dB/ {exit !($4 != "-inf" && $4 + 0 >= -0.05)}' <<<"$stats"; then
    echo "  ^ reaches full scale: it clips" >&2
  fi
}

echo "== Music (20 s each)"
for event in MM MP GI; do
  "$render" --audio "$audio" --event "$event" --seconds 20 --out "$work/$event.wav"
  measure "$event" "$work/$event.wav"
done

echo "== Action phase: Mood x Intensity (20 s each)"
for mood in -1 0 1 2 3; do
  for intensity in 1 3; do
    name="AP_mood${mood}_int${intensity}"
    "$render" --audio "$audio" --event AP --set Mood=$mood --set Intensity=$intensity --seconds 20 \
      --out "$work/$name.wav"
    measure "AP Mood=$mood Intensity=$intensity" "$work/$name.wav"
  done
done

echo "== A scene changes the mood while it plays (Solitude to Aggressive at 10 s, 2 s crossfade)"
"$render" --audio "$audio" --event AP --set Mood=0 --set Intensity=2 --change 10 Mood=3 --seconds 16 \
  --out "$work/change.wav"
measure "AP 8-10 s (Solitude)" "$work/change.wav" trim 8 2
measure "AP 10-11 s (crossfading)" "$work/change.wav" trim 10 1
measure "AP 11-12 s (crossfading)" "$work/change.wav" trim 11 1
measure "AP 13-16 s (Aggressive)" "$work/change.wav" trim 13 3

echo "== Stop with fade-out (MM stopped at 10 s; its fade is 1.5 s)"
"$render" --audio "$audio" --event MM --seconds 14 --stop-at 10 --out "$work/stop.wav"
measure "MM 9.0-10.0 s (before)" "$work/stop.wav" trim 9 1
measure "MM 10.5-11.0 s (fading)" "$work/stop.wav" trim 10.5 0.5
measure "MM 11.6-14.0 s (after)" "$work/stop.wav" trim 11.6 2.4

echo "== Volume groups (MM with vca:/Music at 0.5, then at 0)"
"$render" --audio "$audio" --event MM --seconds 20 --volume vca:/Music=0.5 --out "$work/half.wav"
measure "MM, Music at 0.5" "$work/half.wav"
"$render" --audio "$audio" --event MM --seconds 5 --volume vca:/Music=0 --out "$work/muted.wav"
measure "MM, Music at 0" "$work/muted.wav"

echo "== Rendering every score (one process, then two at a time as a 2-core build does)"
synth="$build/tools/synth/turf_synth"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$work/render"
scores=("$source_dir"/content/audio/scores/*.score)
start=$(date +%s.%N)
"$synth" --patches "$source_dir/content/audio/patches.txt" --out "$work/render" "${scores[@]}"
middle=$(date +%s.%N)
printf '%s\n' "${scores[@]}" | xargs -P2 -n1 "$synth" --patches "$source_dir/content/audio/patches.txt" \
  --out "$work/render"
end=$(date +%s.%N)
awk -v a="$start" -v b="$middle" -v c="$end" -v n="${#scores[@]}" \
  'BEGIN {printf "%d scores: %.1f s in one process, %.1f s on two\n", n, b - a, c - b}'

echo "== Interface sounds"
for event in Button Confirm Back Page Coin Tick; do
  "$render" --audio "$audio" --event "$event" --seconds 2 --out "$work/$event.wav"
  measure "$event" "$work/$event.wav"
done
