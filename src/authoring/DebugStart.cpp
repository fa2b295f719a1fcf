/*
 * Brings a game to a requested scene, episode or week by playing seeded games from the start until
 * one arrives. Parse turns the author's text into a StartPlace, and Prepare hands it to PlayTo,
 * which starts a new game for each seed in turn and alternates story episodes with carefully
 * staffed management weeks. Within the target episode a steering rule favours choices that can
 * still lead to the wanted scene. All the progress lives in the GameManagerMono that is passed in,
 * so a play that arrives is left as it stands, while a failed search ends with a fresh new game.
 */
#include "authoring/DebugStart.h"

#include "authoring/BalanceSimulator.h"
#include "core/RandomHelper.h"
#include "game/EpisodeProgression.h"
#include "game/GameManagerMono.h"
#include "game/StoryPlayer.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <vector>

namespace turf {

namespace {

// The whole text has to be digits of a number from 1: "5x" fails because ptr stops before end, and
// "0" fails on the last test. A refused text may still have written to out, so callers use the
// value only after true.
bool ParseNumber(std::string_view text, std::int32_t& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc() && ptr == end && out >= 1;
}

NarrativeEpisode* FindEpisode(GameManagerMono& game, std::int32_t chapter, std::int32_t episode) {
    for (NarrativeEpisode* candidate : game.AllEpisodes().Episodes()) {
        if (candidate->Chapter() == chapter && candidate->Episode() == episode) {
            return candidate;
        }
    }
    return nullptr;
}

// The scenes of `episode` from which some way of choices leads to the scene `target` (itself included).
std::set<std::int32_t> ScenesLeadingTo(const NarrativeEpisode& episode, std::int32_t target) {
    // Grows backwards from the target until a pass adds nothing. With scenes listed 1, 2, 3,
    // choices 1 to 2 and 2 to 3, and target 3, the first pass adds 2, the second adds 1 and the
    // third ends the loop.
    std::set<std::int32_t> leading{target};
    for (bool grew = true; grew;) {
        grew = false;
        for (const NarrativeScene& scene : episode.Scenes()) {
            if (leading.count(scene.SceneID())) {
                continue;
            }
            for (const NarrativeSceneChoice& choice : scene.Choices()) {
                // A choice that ends the episode leads to no scene of it, so its NextSceneID is
                // ignored.
                if (!choice.IsLastScene() && leading.count(choice.NextSceneID())) {
                    leading.insert(scene.SceneID());
                    grew = true;
                    break;
                }
            }
        }
    }
    return leading;
}

// Why the plays did not get there, counted for the message.
struct Misses {
    int lost = 0;
    int stuck = 0;
    int elsewhere = 0;
    int ended = 0;
    int furthestWeek = 0;
    std::string firstStuck;

    std::string Text() const {
        std::string text;
        auto add = [&text](int count, const std::string& what) {
            if (count > 0) {
                text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + what;
            }
        };
        add(ended, "came to the end of the story first");
        add(elsewhere, "went another way through the story");
        add(lost, "lost the game first");
        add(stuck, "could not go on (" + firstStuck + ")");
        return text;
    }
};

} // namespace

std::string StartPlace::Describe() const {
    if (week > 0) {
        return "week " + std::to_string(week);
    }
    std::string text = "chapter " + std::to_string(chapter) + " episode " + std::to_string(episode);
    if (scene > 0) {
        text += " scene " + std::to_string(scene);
    }
    return text;
}

std::optional<StartPlace> DebugStart::Parse(std::string_view text, std::string& error) {
    StartPlace place;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    if (text.rfind("week:", 0) == 0) {
        if (!ParseNumber(text.substr(5), place.week)) {
            error = "\"" + std::string(text) + "\": expected week:N with N a week number from 1";
            return std::nullopt;
        }
        return place;
    }
    std::vector<std::string_view> parts;
    // Cuts the text at each dot and keeps empty pieces, so "5." becomes "5" and an empty part that
    // ParseNumber then refuses.
    for (std::size_t from = 0;;) {
        const std::size_t dot = text.find('.', from);
        parts.push_back(
            text.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from));
        if (dot == std::string_view::npos) {
            break;
        }
        from = dot + 1;
    }
    // The count is tested first so that parts[0] and parts[1] exist before they are read, and
    // parts[2] is read only when there are three parts.
    const bool shaped = (parts.size() == 2 || parts.size() == 3) && ParseNumber(parts[0], place.chapter) &&
                        ParseNumber(parts[1], place.episode) &&
                        (parts.size() == 2 || ParseNumber(parts[2], place.scene));
    if (!shaped) {
        error = "\"" + std::string(text) +
                "\": expected CHAPTER.EPISODE, CHAPTER.EPISODE.SCENE or week:N, numbers from 1 (5.2, 5.2.1, "
                "week:8)";
        return std::nullopt;
    }
    return place;
}

DebugStart::Result DebugStart::Prepare(GameManagerMono& game, const StartPlace& place, std::uint64_t seed) {
    Result result = PlayTo(game, place, seed);
    if (!result.Ok()) {
        // A failed search leaves the game wherever its last play stopped, so it is reset here to
        // keep the promise that an error comes with a new game.
        BalanceSimulator::NewGame(game);
        result.scene = nullptr;
    }
    return result;
}

// Checks first that the place exists, so a misspelt episode or scene is refused without playing.
// Then it tries up to ATTEMPTS seeds and returns at the first play that arrives, or explains from
// the counted misses why none did.
DebugStart::Result DebugStart::PlayTo(GameManagerMono& game, const StartPlace& place, std::uint64_t seed) {
    Result result;
    const NarrativeEpisode* target = nullptr;
    StoryPlayer::Steering steering;
    if (place.week <= 0) {
        target = FindEpisode(game, place.chapter, place.episode);
        if (target == nullptr) {
            result.error = "the story has no " + StartPlace{place.chapter, place.episode}.Describe();
            return result;
        }
        if (place.scene > 0) {
            const auto& scenes = target->Scenes();
            const auto found = std::find_if(scenes.begin(), scenes.end(), [&](const NarrativeScene& s) {
                return s.SceneID() == place.scene;
            });
            if (found == scenes.end()) {
                std::string ids;
                for (const NarrativeScene& scene : scenes) {
                    ids += (ids.empty() ? "" : ", ") + std::to_string(scene.SceneID());
                }
                result.error = StartPlace{place.chapter, place.episode}.Describe() + " has no scene " +
                               std::to_string(place.scene) + " (its scenes: " + ids + ")";
                return result;
            }
            // Points into the episode's own scene list, so it holds only as long as that list is
            // left unchanged.
            result.scene = &*found;
            steering.stopAtScene = place.scene;
            // Within the episode, the choices that can still lead to the scene are taken first.
            steering.prefer = [leading =
                                   ScenesLeadingTo(*target, place.scene)](const NarrativeSceneChoice& c) {
                return !c.IsLastScene() && leading.count(c.NextSceneID()) > 0;
            };
        }
    }

    Misses misses;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        // Attempt i plays from seed + i, and both the shared RandomHelper and the local generator
        // start from that number. From seed 7 the tries run from 7 to 206.
        const std::uint64_t playSeed = seed + static_cast<std::uint64_t>(attempt);
        RandomHelper::SetSeed(playSeed);
        std::mt19937 random = BalanceSimulator::SeededRandom(playSeed);
        BalanceSimulator::NewGame(game);
        const Title favourite = StoryPlayer::DrawFavourite(random);
        int weeks = 0;
        int episodes = 0;
        bool there = false;
        bool missed = false;
        while (!there && !missed) {
            NarrativeEpisode* current = game.CurrentEpisode();
            if (current == nullptr) {
                // With no episode left, a wanted week counts as a story that ended too early, and
                // a wanted episode as one the play went past.
                ++(place.week > 0 ? misses.ended : misses.elsewhere);
                break;
            }
            // For a week, target is null while current is not, so this stays false and no steering
            // is applied.
            const bool atTarget = current == target;
            if (atTarget && place.scene == 0) {
                there = true;
                break;
            }
            const StoryPlayer::EpisodeResult played = StoryPlayer::PlayEpisode(
                game, game.AllCharacters(), random, favourite, atTarget ? steering : StoryPlayer::Steering{});
            if (played.stopped) {
                there = true;
                break;
            }
            if (!played.stuck.empty()) {
                if (misses.stuck++ == 0) {
                    misses.firstStuck = played.stuck;
                }
                break;
            }
            ++episodes;
            if (atTarget) {
                ++misses.elsewhere; // the episode went by without the scene
                break;
            }
            // No week is played when the story has ended or no management phase is due. Going
            // round again lets the top of the loop count an ended story or start the next episode.
            if (game.CurrentEpisode() == nullptr || !game.IsNextMPPhaseActive()) {
                continue;
            }
            // weeks counts resolved weeks, so the one about to begin is weeks + 1: a request for
            // week 8 stops here with 7 resolved. The furthest week is kept over all the attempts
            // for the error text.
            misses.furthestWeek = std::max(misses.furthestWeek, weeks + 1);
            if (place.week > 0 && weeks + 1 == place.week) {
                there = true;
                break;
            }
            const WeekResolution::WeekOutcome outcome = BalanceSimulator::PlayWeek(
                game, StaffingPolicy::Careful, random, &BalanceSimulator::PlaceOnCalendar);
            ++weeks;
            if (outcome.zero.isGameOver) {
                ++misses.lost;
                missed = true;
            }
        }
        if (there) {
            // The week's planning starts afresh: every character free, no mission of the last week kept.
            for (Character* character : game.Characters()) {
                character->CharacterData().ResetStatus();
            }
            result.seed = playSeed;
            result.weeks = weeks;
            result.episodes = episodes;
            return result;
        }
    }
    result.error = "none of " + std::to_string(ATTEMPTS) + " plays from seed " + std::to_string(seed) +
                   " reached " + place.Describe() + ": " + misses.Text();
    if (place.week > 0) {
        result.error += "; the furthest any play reached is week " + std::to_string(misses.furthestWeek);
    }
    return result;
}

} // namespace turf
