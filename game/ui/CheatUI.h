// The developer panel: set lives, gems, coins and boosters, jump to a chapter or level, win at once.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orbis
{
class Canvas;
class InputField;
class SceneObject;
} // namespace orbis

namespace vorta
{

class ReactiveButton;

// Exists only when the game runs with developer tools (--dev): CreateIfEnabled builds it from the
// "CheatUI" template on its own canvas, kept across scene loads above the overlay, hidden. Three fingers on
// the screen show it, the back-quote key toggles it (SetDisplay, once per frame). Prefab fields: the inputs
// "LifeInput", "GemInput", "CoinInput", "HintInput", "UndoInput", "ShuffleInput", "JumpChapterInput",
// "JumpLevelInput", their buttons "...Button", and "WinAtOnceButton", "CloseButton".
class CheatUI final : public orbis::Component
{
public:
    // The amounts the inputs start with.
    static constexpr const char* DEFAULT_LIVES = "5";
    static constexpr const char* DEFAULT_GEMS = "9999";
    static constexpr const char* DEFAULT_COINS = "9999";
    // Touches that show the panel.
    static constexpr int SHOW_TOUCH_COUNT = 3;

    // Turns the developer tools on or off for this run (set from the command line before the game starts).
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Builds the panel when developer tools are on and it does not exist yet; the panel, or nullptr.
    static CheatUI* CreateIfEnabled();
    // The panel of this run, or nullptr (always without developer tools).
    static CheatUI* Instance();

    orbis::Ref<orbis::Canvas> Canvas;
    orbis::Ref<orbis::InputField> LifeInput;
    orbis::Ref<orbis::InputField> GemInput;
    orbis::Ref<orbis::InputField> CoinInput;
    orbis::Ref<orbis::InputField> JumpChapterInput;
    orbis::Ref<orbis::InputField> HintInput;
    orbis::Ref<orbis::InputField> UndoInput;
    orbis::Ref<orbis::InputField> ShuffleInput;
    orbis::Ref<orbis::InputField> JumpLevelInput;
    orbis::Ref<ReactiveButton> LifeButton;
    orbis::Ref<ReactiveButton> GemButton;
    orbis::Ref<ReactiveButton> CoinButton;
    orbis::Ref<ReactiveButton> JumpChapterButton;
    orbis::Ref<ReactiveButton> HintButton;
    orbis::Ref<ReactiveButton> UndoButton;
    orbis::Ref<ReactiveButton> ShuffleButton;
    orbis::Ref<ReactiveButton> JumpLevelButton;
    orbis::Ref<ReactiveButton> WinAtOnceButton;
    orbis::Ref<ReactiveButton> CloseButton;

    // Fills the inputs, wires the buttons and hides the panel (once, after the player and story data).
    void Initalize();
    // Shows the panel on three touches, toggles it on the back-quote key, then applies the flag.
    void SetDisplay();
    // Whether exactly three fingers touch the screen.
    static bool ThreeFingerDetection();
    bool IsDisplayed() const { return m_IsModifyDisplay; }

    // The button actions, by what they do.
    void SetLives(const std::string& typed);
    void SetGems(const std::string& typed);
    void SetCoins(const std::string& typed);
    void SetBoosterStock(int itemType, const std::string& typed);
    void JumpToChapter(const std::string& typed);
    void JumpToLevel(const std::string& typed);
    void WinAtOnce();
    void Close();

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyDisplay();
    bool m_IsModifyDisplay = false;
};

} // namespace vorta
