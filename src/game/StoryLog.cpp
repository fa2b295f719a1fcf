/*
 * Logs scenes and choices as bare numbers while an episode is played and turns them into
 * paragraphs on request. BeginEpisode opens the current episode, SceneShown and ChoiceMade write
 * to its newest entry, and EndEpisode moves it to the finished list. Lines looks the numbers up in
 * the episodes it is handed, so texts and language matter only then.
 */
#include "game/StoryLog.h"

#include "core/NarrativeEpisode.h"
#include "core/NarrativeScene.h"

namespace turf {

void StoryLog::Clear() {
    m_finished.clear();
    m_current.reset();
}

void StoryLog::BeginEpisode(std::int32_t chapter, std::int32_t episode) {
    m_current = Episode{chapter, episode, {}};
}

void StoryLog::SceneShown(std::int32_t sceneID) {
    if (!m_current) {
        return;
    }
    std::vector<Entry>& entries = m_current->entries;
    // Only an unanswered last entry swallows a repeat: scene 7 shown twice gives one entry, but 7,
    // a choice, then 7 again gives two.
    if (!entries.empty() && entries.back().sceneID == sceneID && entries.back().choice == NO_CHOICE) {
        return;
    }
    entries.push_back(Entry{sceneID, NO_CHOICE});
}

void StoryLog::ChoiceMade(std::int32_t position) {
    // The first answer stands until another scene is logged. The position is stored unchecked;
    // AddEpisode tests its range.
    if (m_current && !m_current->entries.empty() && m_current->entries.back().choice == NO_CHOICE) {
        m_current->entries.back().choice = position;
    }
}

void StoryLog::EndEpisode() {
    if (m_current) {
        m_finished.push_back(std::move(*m_current));
        // Moving out of an optional leaves it engaged, so without the reset later scenes would
        // still be logged and a second EndEpisode would add another episode.
        m_current.reset();
    }
}

void StoryLog::SetFinished(std::vector<Episode> finished) {
    m_finished = std::move(finished);
    m_current.reset();
}

namespace {

const NarrativeEpisode* FindEpisode(const std::vector<NarrativeEpisode*>& episodes, std::int32_t chapter,
                                    std::int32_t number) {
    for (const NarrativeEpisode* episode : episodes) {
        if (episode->Chapter() == chapter && episode->Episode() == number) {
            return episode;
        }
    }
    return nullptr;
}

void AddEpisode(std::vector<StoryLog::Line>& lines, const StoryLog::Episode& logged,
                const std::vector<NarrativeEpisode*>& episodes, Language language, const std::string& chapterWord) {
    using Kind = StoryLog::Line::Kind;
    const NarrativeEpisode* episode = FindEpisode(episodes, logged.chapter, logged.episode);
    if (episode == nullptr) {
        return;
    }
    std::string heading = chapterWord.empty() ? std::to_string(logged.chapter)
                                              : chapterWord + " " + std::to_string(logged.chapter);
    // With the word "Chapter", number 3 and title "Home" the heading reads "Chapter 3 — Home";
    // without a title it stops at "Chapter 3".
    if (const std::string* title = episode->TitleTexts().Find(language); title && !title->empty()) {
        heading += " \xE2\x80\x94 " + *title; // an em dash
    }
    lines.push_back({Kind::Heading, std::move(heading)});
    for (const StoryLog::Entry& entry : logged.entries) {
        const NarrativeScene* scene = episode->FindScene(entry.sceneID);
        if (scene == nullptr) {
            continue;
        }
        if (const std::string* text = scene->Texts().Find(language); text && !text->empty()) {
            lines.push_back({Kind::Scene, *text});
        }
        // NO_CHOICE and positions past the scene's present choices add no line.
        if (entry.choice >= 0 && static_cast<std::size_t>(entry.choice) < scene->Choices().size()) {
            const NarrativeSceneChoice& choice = scene->Choices()[static_cast<std::size_t>(entry.choice)];
            if (const std::string* text = choice.Texts().Find(language); text && !text->empty()) {
                lines.push_back({Kind::Choice, *text});
            }
        }
    }
}

} // namespace

std::vector<StoryLog::Line> StoryLog::Lines(const std::vector<NarrativeEpisode*>& episodes, Language language,
                                            const std::string& chapterWord) const {
    std::vector<Line> lines;
    for (const Episode& episode : m_finished) {
        AddEpisode(lines, episode, episodes, language, chapterWord);
    }
    if (m_current) {
        AddEpisode(lines, *m_current, episodes, language, chapterWord);
    }
    return lines;
}

} // namespace turf
