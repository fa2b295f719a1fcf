#pragma once

#include "core/Language.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace turf {

class NarrativeEpisode;

// What the player has read and chosen so far: the episodes finished in this game and the one being
// played. Only scene numbers and choice positions are kept, so the log reads in whatever language the
// player picks later, and a save stays small.
//
// The game saves between episodes only, so the finished episodes go into the save file and the episode
// being played lives in memory: a continued game replays its episode from the first scene (as it
// replays its resources), and the log of that episode starts again with it.
class StoryLog {
public:
    // The choice of a scene the player is still reading.
    static constexpr std::int32_t NO_CHOICE = -1;

    struct Entry {
        std::int32_t sceneID = 0;
        // Position of the choice among the scene's choices, or NO_CHOICE.
        std::int32_t choice = NO_CHOICE;
        bool operator==(const Entry&) const = default;
    };
    struct Episode {
        std::int32_t chapter = 0;
        std::int32_t episode = 0;
        std::vector<Entry> entries;
        bool operator==(const Episode&) const = default;
    };
    // One paragraph of the log as it reads.
    struct Line {
        enum class Kind { Heading, Scene, Choice };
        Kind kind = Kind::Scene;
        std::string text;
        bool operator==(const Line&) const = default;
    };

    // A new game: nothing read yet.
    void Clear();
    // The episode starts (again) from its first scene: whatever was logged of it is dropped.
    void BeginEpisode(std::int32_t chapter, std::int32_t episode);
    // A scene came on screen; the same scene shown again while still unanswered (retyped in another
    // language) is logged once. Ignored outside an episode.
    void SceneShown(std::int32_t sceneID);
    // The player took the choice at `position` of the scene on screen.
    void ChoiceMade(std::int32_t position);
    // The episode is over: it joins the finished ones.
    void EndEpisode();

    const std::vector<Episode>& Finished() const { return m_finished; }
    const std::optional<Episode>& Current() const { return m_current; }
    // The finished episodes as a save holds them; the episode in play (if any) is dropped.
    void SetFinished(std::vector<Episode> finished);

    // The log in `language`, oldest first: per episode its heading (`chapterWord` and the number, then
    // the episode's title), then each scene's text and the choice taken. Scenes or episodes the
    // content no longer has are left out; so is a text missing in the language.
    std::vector<Line> Lines(const std::vector<NarrativeEpisode*>& episodes, Language language,
                            const std::string& chapterWord) const;

private:
    std::vector<Episode> m_finished;
    std::optional<Episode> m_current;
};

} // namespace turf
