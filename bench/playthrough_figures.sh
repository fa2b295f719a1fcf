#!/usr/bin/env bash
# Figures of whole games played by themselves on the optimised build at 1080x1920: resident memory
# after the first episode and at the end of the game (goal: growth <= 10 MB), and the longest frame of
# the run, with and without the frames that read pictures from disk or write the save (goal <= 16 ms
# without), and the processor time of the game's own thread in the longest of those.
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

# A software GL draws on threads of its own: on a busy machine the frames wait for them, so the load
# stands beside the figures. The frame's work is the processor time of the game's own thread.
load() { cut -d' ' -f1-3 /proc/loadavg; }
for seed in $seeds; do
  mkdir -p "$data/$seed"
  load_before=$(load)
  line=$("$binary" --headless --window 1080x1920 --autoplay "$seed" --time-scale "$scale" \
           --data-dir "$data/$seed" 2>/dev/null | grep '^autoplay: done ' || true)
  [[ -n $line ]] || { echo "seed $seed: the game did not play to its end" >&2; exit 1; }
  field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$line"; }
  first=$(field rss-after-first-episode); end=$(field rss-end)
  echo "seed $seed: ending $(field ending), $(field episodes) episodes, $(field weeks) weeks," \
       "$(field frames) frames in $(field wall) (game $(field game), time scale $scale)"
  anon_first=$(field anon-after-first-episode); anon_end=$(field anon-end)
  echo "  resident memory: ${first} after the first episode, ${end} at the end, growth" \
       "$(awk -v a="${first%MB}" -v b="${end%MB}" 'BEGIN {printf "%+.1f MB", b - a}') (goal <= 10 MB);" \
       "anonymous ${anon_first} and ${anon_end}," \
       "$(awk -v a="${anon_first%MB}" -v b="${anon_end%MB}" 'BEGIN {printf "%+.1f MB", b - a}')"
  echo "  of which the pictures' textures $(field pictures-after-first-episode) and $(field pictures-end);" \
       "glyph pages (1 MB each) and fonts open $(field text-after-first-episode) and $(field text-end)"
  echo "  load average $load_before before, $(load) after (on $(nproc) processors)"
  echo "  longest frame: $(field longest-frame) $(sed -n 's/.*longest-frame=[^ ]* \(([^)]*)\).*/\1/p' <<<"$line")," \
       "without picture loading and saving $(field longest-frame-without-loading)" \
       "$(sed -n 's/.*longest-frame-without-loading=[^ ]* \(([^)]*)\).*/\1/p' <<<"$line") (goal <= 16 ms)"
  echo "  the most work of the game's own thread in one such frame: $(field longest-frame-work)" \
       "$(sed -n 's/.*longest-frame-work=[^ ]* \(([^)]*)\).*/\1/p' <<<"$line")" \
       "(the rest of a frame is the GL drawing it: TURF_AUTOPLAY_TRACE=1 lists every slow frame)"
done
