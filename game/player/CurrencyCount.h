// The economy bar: lives with their countdown, gems and coins, with the buttons that sit on it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/tween/Sequence.h"
#include "game/app/GameTypes.h"

namespace orbis
{
class RectTransform;
class Text;
} // namespace orbis

namespace vorta
{

class ImageNumber;
class ReactiveButton;

// Shows what the player holds; the screen that owns the bar wires its buttons. The bar's own rectangle
// rests at y = -|y at creation| and slides up by the same distance to hide.
// Prefab fields (paths): "LifeButton", "GemButton", "CoinButton", "LevelButton" (ReactiveButtons), "LifeCount"
// (an ImageNumber), "LifeIconRect", "GemIconRect", "CoinIconRect" (icon rectangles, where flyers start
// and land), "LifeText", "GemText", "CoinText" (texts).
class CurrencyCount final : public orbis::Component
{
public:
    // Seconds of the bar's slide.
    static constexpr float SLIDE_SECONDS = 0.2f;
    // A counting animation shows at most this many intermediate values, one per JUMP_STEP_SECONDS.
    static constexpr int JUMP_STEPS = 20;
    static constexpr float JUMP_STEP_SECONDS = 0.01f;

    // The buttons on the bar; the screen that owns the bar wires them (the level button only gives the
    // booster flyers their landing point).
    orbis::Ref<ReactiveButton> LifeButton;
    orbis::Ref<ReactiveButton> GemButton;
    orbis::Ref<ReactiveButton> CoinButton;
    orbis::Ref<ReactiveButton> LevelButton;
    // The amounts shown now.
    int LifeAmount = 0;
    int GemAmount = 0;
    int CoinAmount = 0;
    // The number of lives, drawn with digit pictures.
    orbis::Ref<ImageNumber> LifeCount;
    // The icons, where flyers start and land.
    orbis::Ref<orbis::RectTransform> LifeIconRect;
    orbis::Ref<orbis::RectTransform> GemIconRect;
    orbis::Ref<orbis::RectTransform> CoinIconRect;
    // The life countdown or "Full", and the gem and coin amounts.
    orbis::Ref<orbis::Text> LifeText;
    orbis::Ref<orbis::Text> GemText;
    orbis::Ref<orbis::Text> CoinText;

    // Reads the three amounts from the player data and shows them; the life text shows "Full" or the time
    // left to the next life.
    void SetFromPlayerData();
    // Registers the bar's displays with the UI manager: lives, gems, coins and the life countdown.
    void ListenCurrencyChange();
    // Shows a new amount of gems or coins (grouped digits); for lives shows the stored life amount.
    void SetCurrecyChange(CurrencyType type, int amount);
    // Counts the shown amount from start to end in up to 20 steps of 0.01 s, always ending on end.
    orbis::Sequence JumpNumber_Seq(CurrencyType type, int start, int end);
    // Shows (rest position) or hides (slid up) the bar at once, or as a 0.2 s slide.
    void SetToShowOrHidePos(bool isShow);
    orbis::Sequence SetToShowOrHide_Seq(bool isShow);
    // World position of the life, gem or coin icon; the bar's own position for any other type.
    orbis::Vec3 GetCurrencyMetorPos(CurrencyType type) const;
    // World position of the level button (where booster flyers land).
    orbis::Vec3 GetInventoryItemMetorPos() const;
    // The amount shown for the type (0 for a type the bar does not show).
    int GetCurrencyAmount(CurrencyType type) const;
    // The text the life countdown shows for whole seconds left: "Full" when lives are full, else the time
    // with the seconds counted up by one (899 s left shows 15:00).
    static std::string LifeCountdownText(int remainSeconds);

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    void ShowLifeCountdown(int remainSeconds);

    orbis::Ref<orbis::RectTransform> m_Root;
    float m_RootPosX = 0.0f;
    float m_Distance_Root = 0.0f;
};

} // namespace vorta
