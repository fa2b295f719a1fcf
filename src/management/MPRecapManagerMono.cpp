#include "management/MPRecapManagerMono.h"

#include "core/GameTextConstsContainer.h"
#include "game/IGameData.h"
#include "game/IManagerSwitcher.h"
#include "management/MPMissionInfoWindowPoolManagerMono.h"
#include "management/MPMissionResultMono.h"
#include "management/ResultsTexts.h"
#include "platform/anim/Animator.h"
#include "platform/anim/NodeTweens.h"
#include "platform/layout/Layout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Node.h"
#include "platform/ui/ScrollView.h"
#include "shell/ManagersSwitcherMono.h"
#include "shell/PhaseScreenServices.h"
#include "shell/ReadingTextMono.h"
#include "shell/ScreenDisplay.h"

#include <string>

namespace turf {

namespace {

constexpr const char* ROW_TEMPLATE = "MissionRow";
constexpr const char* ZERO_LINES[] = {"Results Zero Money", "Results Zero Thugs", "Results Zero Respect"};
constexpr const char* ZERO_WARNING = "Results Zero Warning";
constexpr const char* GAME_OVER_LINE = "Results Game Over";

double ValueOr(const Layout& layout, const char* name, double fallback) {
    const auto& values = layout.Values();
    const auto it = values.find(name);
    return it == values.end() ? fallback : it->second;
}

} // namespace

MPRecapManagerMono::MPRecapManagerMono(Node& screen, const ShellScreens::ScreenContext& context,
                                       const PhaseScreenServices& services, Settings settings, ResultsArt art)
    : Component(screen), m_game(services.game), m_shellGame(services.shellGame), _switcher(context.switcher),
      m_animator(services.animator), m_settings(settings), m_art(std::move(art)) {
    m_weekLabel = &screen.Require<Label>("WeekLabel");
    m_list = &screen.Require("List");
    m_scrollView = &screen.Require<ScrollView>("List");
    m_content = &m_list->Require("Content");
    m_contentLayout = &m_list->Require<LayoutGroup>("Content");
    m_completedLabel = &screen.Require<Label>("CompletedLabel");
    m_moneyLabel = &screen.Require<Label>("MoneyLabel");
    m_thugsLabel = &screen.Require<Label>("ThugsLabel");
    m_respectLabel = &screen.Require<Label>("RespectLabel");
    m_zeroWarning = &screen.Require("ZeroWarning");
    m_zeroWarningText = &screen.Require<Label>("ZeroWarningText");
    _poolManager = &screen.Require("Pool").Add<MPMissionInfoWindowPoolManagerMono>(
        context.layout, ROW_TEMPLATE, m_settings.numberOfWindows, m_game, services.charactersContainer, m_art);
    m_zeroWarning->SetActive(false);
    SetListBottom(m_settings.listBottom);

    // A lost game ends here: what the player continues into is a new game, shown the game-over screen
    // first. This handler runs before the flow node's, which was wired after the screen was built.
    screen.Require<Button>("ContinueButton").AddTapHandler([this] {
        if (m_isGameOver) {
            m_isGameOver = false;
            m_game.ResetGame();
        }
    });
    m_languageChanged = m_game.LanguageChanged().Subscribe([this] { RefreshTexts(); });
}

MPRecapManagerMono::~MPRecapManagerMono() {
    m_animator.StopRoutines(this);
}

MPRecapManagerMono& MPRecapManagerMono::AttachTo(const ShellScreens::ScreenContext& context,
                                                 const PhaseScreenServices& services) {
    Settings settings;
    const Layout& layout = context.layout;
    settings.animationDuration = ValueOr(layout, "animationDuration", settings.animationDuration);
    settings.animationDelayBetweenRows =
        ValueOr(layout, "animationDelayBetweenRows", settings.animationDelayBetweenRows);
    settings.numberOfWindows = static_cast<int>(ValueOr(layout, "numberOfWindows", settings.numberOfWindows));
    settings.listBottom = static_cast<float>(ValueOr(layout, "listBottom", settings.listBottom));
    settings.listBottomWithWarning =
        static_cast<float>(ValueOr(layout, "listBottomWithWarning", settings.listBottomWithWarning));
    return context.screen.Add<MPRecapManagerMono>(context, services, settings, ResultsArt::From(layout));
}

void MPRecapManagerMono::ActivateManager(bool isActive) {
    if (isActive) {
        ExecuteManagementPhase();
    } else {
        // The rows show this week's missions, which the next week's planning replaces: a language
        // changed before the screen opens again must not refill them.
        _poolManager->ResetPool();
    }
    ShowDisplay(Owner(), isActive);
}

void MPRecapManagerMono::ExecuteManagementPhase() {
    // 1. Fresh accumulators.
    _missionsCosts.UpdateResources(0, 0, 0);
    _missionsRewards.UpdateResources(0, 0, 0);
    // 2. Every mission: the cost of an attempt and its roll, or the penalty of a mission nobody went on.
    std::vector<Mission>& missions = m_game.Missions();
    m_outcomes = WeekResolution::ResolveMissions(missions, _missionsCosts, _missionsRewards);
    // 3. All costs first, then all rewards.
    PlayerResources& resources = m_game.Resources();
    WeekResolution::PayWeek(resources, _missionsCosts, _missionsRewards);
    // 4. The window.
    UpdateResultWindow(missions, _missionsCosts, _missionsRewards, resources);
    // 5. Two weeks in a row at zero lose the game; a week above zero clears the warning.
    m_zeroTest = WeekResolution::TestForZero(resources, m_game.HasAnyResourceReachedZero());
    _switcher.GameOver(m_zeroTest.isGameOver);
    m_game.SetHasAnyResourceReachedZero(m_zeroTest.isAnyResourceAtZero);
    m_isGameOver = m_zeroTest.isGameOver;
    ShowZeroWarning();
    // 6. The slide-in.
    AnimateRows();
    // 7. The save, which resumes at the chapter recap: a game killed on this screen comes back after
    // this week, never before it, so the week is never resolved or paid twice. A lost game is not
    // saved: its saves go, and Continue cannot bring the lost week back.
    if (m_isGameOver) {
        m_game.DeleteSaves();
    } else {
        m_game.SaveGame(SavingManager::MPRecap);
    }
}

WeekResolution::MissionOutcome MPRecapManagerMono::ResolveSingleMission(Mission& mission) {
    return WeekResolution::ResolveSingleMission(mission, _missionsRewards);
}

void MPRecapManagerMono::UpdateResultWindow(std::vector<Mission>& missions, const PlayerResources& costs,
                                            const PlayerResources& rewards, const PlayerResources& total) {
    (void)total;
    // 1. Every row back.
    _poolManager->ResetPool();
    m_slidingParts.clear();
    // 3. The list is as tall as its rows.
    const Padding& padding = m_contentLayout->Padding();
    const float height = (m_contentLayout->Spacing() + _poolManager->WindowHeight()) *
                             static_cast<float>(missions.size()) +
                         padding.top + padding.bottom;
    m_content->Rect().SetHeight(height);
    // 4. One row per mission, in the week's order.
    int accomplished = 0;
    for (const Mission& mission : missions) {
        Node& row = _poolManager->GetWindowFromPool(mission, *m_content);
        m_slidingParts.push_back(&row.Child(0));
        accomplished += mission.IsAccomplished ? 1 : 0;
    }
    // 2. The title (after the rows: it refreshes their names too).
    RefreshTexts();
    // 5. Jobs done out of the week's jobs.
    m_completedLabel->SetText("<style=CGOLD>" + std::to_string(accomplished) + "</style>/" +
                              std::to_string(missions.size()));
    // 6. What the week did to each resource, before the organisation's stock stopped at 0.
    Label* labels[] = {m_moneyLabel, m_thugsLabel, m_respectLabel};
    const auto& costWrappers = costs.ResourceWrappers();
    const auto& rewardWrappers = rewards.ResourceWrappers();
    for (std::size_t i = 0; i < 3; ++i) {
        const std::int64_t earned = i < rewardWrappers.size() ? rewardWrappers[i].Amount() : 0;
        const std::int64_t paid = i < costWrappers.size() ? costWrappers[i].Amount() : 0;
        UpdateResourcesTexts(earned - paid, *labels[i]);
    }
    // 7. From the top.
    m_scrollView->SetVerticalNormalizedPosition(1.0f);
}

void MPRecapManagerMono::UpdateResourcesTexts(std::int64_t value, Label& label) {
    if (value > 0) {
        label.SetText("+" + std::to_string(value));
        label.SetColor(m_art.positive);
    } else if (value == 0) {
        label.SetText("0");
        label.SetColor(m_art.zero);
    } else {
        label.SetText(std::to_string(value));
        label.SetColor(m_art.negative);
    }
}

void MPRecapManagerMono::AnimateRows() {
    m_animator.StopRoutines(this);
    // Not bound to the screen's node: a quick continue lets the rows finish where nobody sees them.
    m_animator.Start(SlideRows(m_slidingParts), this);
}

Routine MPRecapManagerMono::SlideRows(std::vector<Node*> rows) {
    for (Node* row : rows) {
        MoveLocalX(m_animator, row->Rect(), 0.0f, m_settings.animationDuration);
        co_await WaitSeconds(m_settings.animationDelayBetweenRows);
    }
}

void MPRecapManagerMono::RefreshTexts() {
    m_weekLabel->SetText(ResultsText(m_game, GameTextConstsContainer::WEEK) + " " +
                         std::to_string(WeekResolution::ResolvedWeekNumber(m_game.GameDay())) + " " +
                         ResultsText(m_game, GameTextConstsContainer::RESULTS));
    for (MPMissionResultMono* row : _poolManager->BorrowedRows()) {
        row->UpdateName();
    }
    ShowZeroWarning();
}

void MPRecapManagerMono::ShowZeroWarning() {
    std::string text;
    if (m_zeroTest.isGameOver) {
        text = ResultsText(m_game, GAME_OVER_LINE);
    } else if (m_zeroTest.IsWarning()) {
        // Which resource ran dry, then what a second such week means.
        const auto& wrappers = m_game.Resources().ResourceWrappers();
        for (std::size_t i = 0; i < wrappers.size() && i < 3; ++i) {
            if (wrappers[i].Amount() <= 0) {
                text += ResultsText(m_game, ZERO_LINES[i]) + "\n";
            }
        }
        text += ResultsText(m_game, ZERO_WARNING);
    }
    const bool shown = !text.empty();
    m_zeroWarningText->SetText(text);
    if (m_zeroWarning->ActiveSelf() != shown) {
        m_zeroWarning->SetActive(shown);
        SetListBottom(shown ? m_settings.listBottomWithWarning : m_settings.listBottom);
    }
    ReadingTextMono::RefitUnder(*m_zeroWarning);
}

void MPRecapManagerMono::SetListBottom(float bottom) {
    // The list is stretched in the window: its top edge stays where it is, its bottom edge moves.
    RectTransform& rect = m_list->Rect();
    const float top = -rect.SizeDelta().y / 2.0f - rect.AnchoredPosition().y;
    rect.SetSizeDelta({rect.SizeDelta().x, -(top + bottom)});
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, (bottom - top) / 2.0f});
}

} // namespace turf
