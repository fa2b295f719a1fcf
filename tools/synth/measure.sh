#!/usr/bin/env bash
# Measures the game's sound as the player hears it: every rendered stem, every music event played
# through the game's own mixer for a whole loop (the action phase under every mood and intensity), a
# change of mood, a stop with its fade, the volume groups, the interface sounds, the minutes of distinct
# music, the time the build takes to render it all and the size it ships at; and draws a spectrogram of
# every piece.
#
#   tools/synth/measure.sh [BUILD_FOLDER [OUT_FOLDER]]
#       BUILD_FOLDER  default build/dev (build turf_eventrender, turf_soundcheck and turf_content in it)
#       OUT_FOLDER    where the renders and the spectrograms (spectrogram_*.png) are kept; default: a
#                     temporary folder, removed at the end
#
# Columns (turf_soundcheck): LUFS integrated loudness; maxM the loudest 400 ms; peak dBFS; width the
# sides against the middle and corr the left/right correlation; hi/band energy above 11 kHz against
# 8-11 kHz; low the share below 150 Hz; for a loop, seam (the step across the loop point against the
# largest step inside, below 1: no click) and accent (the loudness of the 400 ms after the loop point
# against the 400 ms before, and the share of such changes inside the piece that are smaller).
set -euo pipefail

build=${1:-build/dev}
render="$build/tools/synth/turf_eventrender"
check="$build/tools/synth/turf_soundcheck"
synth="$build/tools/synth/turf_synth"
audio="$build/content/audio"
if [[ ! -x "$render" || ! -x "$check" || ! -f "$audio/bank.json" ]]; then
  echo "measure.sh: build turf_eventrender, turf_soundcheck and turf_content in $build first" >&2
  exit 2
fi
if [[ -n ${2:-} ]]; then
  work=$2
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

echo "== Rendered stems (as shipped, decoded as the game decodes them)"
for score in "$source_dir"/content/audio/scores/*.score; do
  grep -q '^loop[[:space:]]*no' "$score" && continue
  # A bar's length from the score's tempo and meter, to hold the loop point against its bar lines.
  bar=$(awk '$1 == "tempo" {t = $2} $1 == "meter" {m = $2} END {if (!m) m = 4; print 60 / t * m}' "$score")
  for stem in $(awk '$1 == "stem" {print $2}' "$score"); do
    "$check" --loop --bar "$bar" "$audio/$stem.ogg"
  done
done

echo
echo "== Music as played, one whole loop through the game's mixer"
seconds_of() { "$check" "$1" | awk '{for (i = 1; i <= NF; ++i) if ($i == "s") {print $(i - 1); exit}}'; }
for event in MM MP GI; do
  "$render" --audio "$audio" --event "$event" --seconds 135 --out "$work/$event.wav"
done
for mood in -1 0 1 2 3; do
  for intensity in 1 2 3; do
    "$render" --audio "$audio" --event AP --set Mood=$mood --set Intensity=$intensity --seconds 135 \
      --out "$work/AP_mood${mood}_intensity${intensity}.wav"
  done
done
"$check" "$work"/MM.wav "$work"/MP.wav "$work"/GI.wav "$work"/AP_mood*.wav

echo
echo "== Distinct music (one loop of each piece: MM, MP, GI and the five moods of AP)"
total=0
for stem in mm mp gi ap_none_bed ap_solitude_bed ap_melancholy_bed ap_scare_bed ap_aggressive_bed; do
  length=$(seconds_of "$audio/$stem.ogg")
  printf '  %-20s %6.1f s\n' "$stem" "$length"
  total=$(awk -v a="$total" -v b="$length" 'BEGIN {print a + b}')
done
awk -v t="$total" 'BEGIN {printf "  in all %.1f minutes\n", t / 60}'

echo
echo "== Spectrograms of every piece (MM, MP, GI, and AP in each mood at full intensity)"
if command -v sox >/dev/null; then
  for name in MM MP GI AP_mood-1_intensity3 AP_mood0_intensity3 AP_mood1_intensity3 AP_mood2_intensity3 \
              AP_mood3_intensity3; do
    sox "$work/$name.wav" -n remix 1,2 spectrogram -x 1400 -y 600 -z 100 -t "$name" \
      -o "$work/spectrogram_$name.png"
  done
  echo "  written to $work/spectrogram_*.png"
else
  echo "  (sox is missing)"
fi

echo
echo "== A scene changes the mood while it plays (Solitude to Aggressive at 10 s, 2 s crossfade)"
"$render" --audio "$audio" --event AP --set Mood=0 --set Intensity=2 --change 10 Mood=3 --seconds 16 \
  --out "$work/change.wav"
part() { # label file start length
  sox "$1" "$work/part.wav" trim "$2" "$3"
  printf '  %-26s ' "$4"
  "$check" "$work/part.wav" | awk '{for (i = 1; i <= NF; ++i) if ($i == "LUFS" || $i == "dBFS") printf "%s %s  ", $(i - 1), $i; print ""}'
}
part "$work/change.wav" 8 2 "8-10 s (Solitude)"
part "$work/change.wav" 10 1 "10-11 s (crossfading)"
part "$work/change.wav" 11 1 "11-12 s (crossfading)"
part "$work/change.wav" 13 3 "13-16 s (Aggressive)"

echo
echo "== Stop with fade-out (MM stopped at 10 s; its fade is 1.5 s)"
"$render" --audio "$audio" --event MM --seconds 14 --stop-at 10 --out "$work/stop.wav"
part "$work/stop.wav" 9 1 "9.0-10.0 s (before)"
part "$work/stop.wav" 10.5 0.5 "10.5-11.0 s (fading)"
part "$work/stop.wav" 11.6 2.4 "11.6-14.0 s (after)"

echo
echo "== Volume groups (MM with vca:/Music at 0.5, then at 0)"
"$render" --audio "$audio" --event MM --seconds 20 --volume vca:/Music=0.5 --out "$work/half.wav"
part "$work/half.wav" 0 20 "Music at 0.5"
"$render" --audio "$audio" --event MM --seconds 5 --volume vca:/Music=0 --out "$work/muted.wav"
part "$work/muted.wav" 0 5 "Music at 0"

echo
echo "== Interface sounds (each over its own length)"
"$check" "$audio"/sfx_*.wav

echo
echo "== Rendering every score (one process, then two at a time on two cores as a 2-core build does)"
mkdir -p "$work/render"
scores=("$source_dir"/content/audio/scores/*.score)
pin=()
if command -v taskset >/dev/null; then
  pin=(taskset -c 0,1)
fi
start=$(date +%s.%N)
"$synth" --patches "$source_dir/content/audio/patches.txt" --out "$work/render" "${scores[@]}"
middle=$(date +%s.%N)
printf '%s\n' "${scores[@]}" | "${pin[@]}" xargs -P2 -n1 "$synth" \
  --patches "$source_dir/content/audio/patches.txt" --out "$work/render"
end=$(date +%s.%N)
awk -v a="$start" -v b="$middle" -v c="$end" -v n="${#scores[@]}" \
  'BEGIN {printf "  %d scores: %.1f s in one process, %.1f s on two cores\n", n, b - a, c - b}'
if cmp -s <(cat "$work"/render/*.ogg) <(cat "$audio"/*.ogg); then
  echo "  the renders are byte for byte those of the build"
else
  echo "  the renders differ from those of the build!"
fi

echo
echo "== Shipped size"
du -ch "$audio"/*.ogg | tail -1 | awk '{print "  music (Ogg Vorbis): " $1}'
du -ch "$audio"/*.wav | tail -1 | awk '{print "  interface sounds (WAV): " $1}'
