#!/usr/bin/env bash
# Figures of whole games played by themselves on the optimised build at 1080x1920: resident memory
# after the first episode and at the end of the game (goal: growth <= 10 MB), and the longest frame of
# the run, with and without the frames that read pictures from disk or write the save (goal <= 16 ms
# without).
#   bench/playthrough_figures.sh [BUILD_DIR] [SEEDS] [TIME_SCALE]
#       defaults build/release, seeds 1 2 3, time scale 1 (every frame a player would see drawn)
set -euo pipefail
build=$(realpath "${1:-build/release}")
seeds=${2:-"1 2 3"}
scale=${3:-1}
binary=$build/turf
[[ -x $binary ]] || { echo "playthrough_figures: $binary is missing: build the release preset first" >&2; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

for seed in $seeds; do
  mkdir -p "$data/$seed"
  line=$("$binary" --headless --window 1080x1920 --autoplay "$seed" --time-scale "$scale" \
           --data-dir "$data/$seed" 2>/dev/null | grep '^autoplay: done ' || true)
  [[ -n $line ]] || { echo "seed $seed: the game did not play to its end" >&2; exit 1; }
  field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$line"; }
  first=$(field rss-after-first-episode); end=$(field rss-end)
  echo "seed $seed: ending $(field ending), $(field episodes) episodes, $(field weeks) weeks," \
       "$(field frames) frames in $(field wall) (game $(field game), time scale $scale)"
  echo "  resident memory: ${first} after the first episode, ${end} at the end, growth" \
       "$(awk -v a="${first%MB}" -v b="${end%MB}" 'BEGIN {printf "%+.1f MB", b - a}') (goal <= 10 MB)"
  echo "  longest frame: $(field longest-frame) $(sed -n 's/.*longest-frame=[^ ]* \(([^)]*)\).*/\1/p' <<<"$line")," \
       "without picture loading and saving $(field longest-frame-without-loading)" \
       "$(sed -n 's/.*longest-frame-without-loading=[^ ]* \(([^)]*)\).*/\1/p' <<<"$line") (goal <= 16 ms)"
done
