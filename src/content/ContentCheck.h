#pragma once

#include "content/ContentDefinitions.h"
#include "content/ContentProblems.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace turf {

// The reference check over a whole content folder, once it has been read: every text the game composes
// or names exists in all six languages, every scene link, character name, picture, sound and tag points
// at something that exists, the generator's tables are sound, the tutorial has what the game calls for,
// and every scene and episode can be reached. Reports every problem it finds, with file and JSON path.
class ContentCheck {
public:
    // `folder` is the content folder (picture sources are looked for under its art/ folder).
    ContentCheck(const ContentDefinitions& content, std::filesystem::path folder);

    void Run(ContentProblems& problems) const;

    // Every text identifier the game asks the text table for: the game's fixed identifiers, the mission
    // type and category names it composes, and the tutorial windows' texts.
    std::vector<std::string> RequiredTextIDs() const;

    // The tutorial windows the game opens by number.
    static const std::vector<int>& GameCalledTutorialWindows();
    // The named screen spots a tutorial pointer can point at.
    static const std::vector<std::string>& TutorialPointerSpots();
    // Every (chapter, episode) an ending choice can lead to, by the game's rule of the next episode:
    // -5 opens chapter 5 on episode 1 or 2, and chapter 7 episode 4 branches by the dominant title on
    // scenes 39, 40 and 43.
    static std::vector<std::pair<int, int>> NextEpisodes(int chapter, int episode, int endingScene,
                                                         int nextEpisode);
    // What is wrong with the typography of one text in one language (its code, "EN" … "PT"), if
    // anything: a straight apostrophe or quotation mark where the language's typographic ones belong,
    // and in French a missing no-break space before : ; ! ? » or after «. Markup tags are not read.
    static std::optional<std::string> TypographyProblem(std::string_view text, std::string_view language);

private:
    void CheckTexts(ContentProblems& problems) const;
    void CheckLocalizedTexts(ContentProblems& problems) const;
    void CheckCharacters(ContentProblems& problems) const;
    void CheckMissionTypes(ContentProblems& problems) const;
    void CheckGenerator(ContentProblems& problems) const;
    void CheckTutorialWeeks(ContentProblems& problems) const;
    void CheckTutorialWindows(ContentProblems& problems) const;
    void CheckGameSettings(ContentProblems& problems) const;
    void CheckTags(ContentProblems& problems) const;
    void CheckEpisodes(ContentProblems& problems) const;
    // A player is never stuck on a scene: whatever the story tags, one shown choice asks for no
    // statistic and costs nothing.
    void CheckDeadEnds(ContentProblems& problems) const;
    void CheckEpisodeProgression(ContentProblems& problems) const;
    void CheckPictures(ContentProblems& problems) const;
    void CheckScreenPictures(ContentProblems& problems) const;
    void CheckSounds(ContentProblems& problems) const;

    bool HasCharacter(const std::string& name) const;
    // The rich-text styles texts may name; nullptr when the content defines none.
    const std::set<std::string>* Styles() const;
    const PictureDefinition* FindPicture(const std::string& name) const;

    const ContentDefinitions& m_content;
    std::filesystem::path m_folder;
};

} // namespace turf
