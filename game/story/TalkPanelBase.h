// The base of the three talk panels: shows a drama action's talk chain line by line and hands the story back.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "game/story/TalkConfig.h"
#include "game/ui/PanelBase.h"

namespace vorta
{

// Opened by a talk action (UIManager::SetAndShowTalkPanel). Its show runs the first line before the panel
// becomes visible; each tap (or chosen option) advances along NextTalkID; when the chain ends the panel hides
// and the story goes on (DramaDataManager::CheckAndSetDrama). Taps while a line is presented are ignored.
class TalkPanelBase : public PanelBase
{
public:
    // A narration line stays on its dark screen until the player taps it, or for its reading time: a
    // floor, plus a little per character, up to a ceiling.
    static constexpr double NARRATION_MIN_SECONDS = 2.5;
    static constexpr double NARRATION_SECONDS_PER_CHARACTER = 0.05;
    static constexpr double NARRATION_MAX_SECONDS = 7.0;
    // The reading time of a narration text (its characters, not its bytes).
    static double NarrationSeconds(const std::string& text);

    // Advances along the current line's NextTalkID, or along the given ID (a chosen option).
    void OnClickToNextTalk();
    void OnClickToNextTalk(std::string nextTalkID);
    // Shows the first line, then the panel.
    orbis::Routine ShowUI_Co() override;
    // The line on screen, or none.
    const TalkConfig* GetCurrentTalk() const { return m_CurrentTalk.get(); }

protected:
    void ResetUI() override;
    // Presents the current line; one frame by default.
    virtual orbis::Routine PerformTalk_Co();
    // The action's first line, when no line is current.
    void SetCurrentTalk();
    // The next line (the given ID, else the current line's next): presents it, or ends the chain.
    orbis::Routine CheckAndSetNextTalk_Co(std::optional<std::string> nextTalkID);
    // The text of a localisation key in the player's language.
    static std::string Localized(const std::string& key);
    // Fades the black narration overlay in with a text and holds it for a tap or its reading time; or
    // fades it out, through the UI manager.
    static orbis::Routine ShowNarration_Co(const std::string& key);
    static orbis::Routine HideNarration_Co();

    std::shared_ptr<const TalkConfig> m_CurrentTalk;

private:
    // The chain ended while the first line was being shown: the panel does not come up.
    bool m_IsChainEnded = false;
    // Counts the showings, so a showing overtaken by the next one (the story reopened the panel for its
    // next action) does not bring the panel up a second time.
    int m_ShowGeneration = 0;
};

} // namespace vorta
