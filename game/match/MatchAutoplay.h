// The game playing itself as a player would: the level button, the board by the solver's bot, the result
// panels, revives and ads, until a number of levels is won. Our demo (--autoplay) and soak test.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "game/match/solver/BoardBot.h"
#include "game/story/StoryAutoplay.h"

namespace orbis
{
class Engine;
class SceneObject;
} // namespace orbis

namespace vorta
{

class LosePanel;
class TileManager;
class WinPanel;

// Lives on its own object kept across scene loads. Every action is a tap injected at a screen point (the
// input module then does what it does for a finger), at a player's pace: one tap, then a short pause.
class MatchAutoplay final : public orbis::Component
{
public:
    // Seconds of game time between two taps.
    static constexpr float TAP_INTERVAL = 0.12f;
    // Revives used on one level before the driver gives the level up.
    static constexpr int MAX_REVIVES_PER_LEVEL = 1;
    // Seconds between two suggestions when the driver only suggests.
    static constexpr float SUGGEST_INTERVAL = 0.5f;
    // Seconds after which an unchanged suggestion is logged again, in case the click that followed it was lost.
    static constexpr float SUGGEST_REPEAT_INTERVAL = 5.0f;

    // Starts the driver on a new kept object; with levelsToWin > 0 the game quits (normally) once that many
    // levels are won and it is back on the story screen.
    // With suggestOnly the driver taps nothing: it logs where it would tap ("Autoplay: tap #n at (x, y)",
    // window pixels from the top left), for scripted runs that click a real window.
    // With chapters > 0 it quits (normally) once the story has reached chapter chapters + 1 or its end; the
    // story is played as a player would in between (StoryAutoplay).
    static MatchAutoplay& Start(int levelsToWin, bool suggestOnly = false, int chapters = 0);

    // Levels won so far, and the levels given up after a loss.
    int GetLevelsWon() const { return m_LevelsWon; }
    int GetLevelsLost() const { return m_LevelsLost; }
    int GetLevelsToWin() const { return m_LevelsToWin; }
    // The story autoplay stopped because the story cannot go on (logged with the reason): the run fails.
    static bool StoppedOnABrokenStory() { return s_StoppedOnABrokenStory; }

protected:
    void Update() override;

private:
    // One step: at most one tap; false when there was nothing to do.
    bool Step();
    bool StepStory();
    bool StepMatch(TileManager& manager);
    bool StepWinPanel(WinPanel& panel);
    bool StepLosePanel(LosePanel& panel);
    // Taps at a screen point, or the middle of an active object; false when it is not on screen.
    void TapAt(orbis::Vec2 screen);
    bool TapObject(const orbis::SceneObject* object);

    int m_LevelsToWin = 0;
    bool m_SuggestOnly = false;
    int m_Suggestions = 0;
    // The last suggestion logged, and when.
    std::optional<orbis::Vec2> m_LastSuggestion;
    double m_LastSuggestionTime = 0.0;
    int m_LevelsWon = 0;
    int m_LevelsLost = 0;
    double m_NextTapTime = 0.0;
    bool m_QuitAsked = false;
    // Chapters the story autoplay plays (0: levels only), and whether the story's tables were looked at.
    int m_Chapters = 0;
    bool m_StoryChecked = false;
    static inline bool s_StoppedOnABrokenStory = false;
    // The win or loss already counted for the board on screen.
    const void* m_CountedResult = nullptr;
    solver::BoardBot m_Bot;
    StoryAutoplay m_Story{0};
};

} // namespace vorta
