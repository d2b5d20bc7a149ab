// A reusable widget that slides or scales in and out, fading the graphics of its content.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/tween/Sequence.h"

namespace orbis
{
class RectTransform;
}

namespace vorta
{

// Moves m_PosRoot (anchored position) between m_ShowPosition and m_HidePosition or scales m_ScaleRoot,
// fading the graphics that sit on m_ContentRoot itself and switching the content on and off. Showing
// fades first and then moves in with a back-out ease; hiding moves out with a back-in ease while it fades.
// Prefab fields: "PosRoot", "ScaleRoot", "AxisRoot", "ContentRoot" (paths), "UnitName", "ShowPosition",
// "HidePosition".
class UIUnitBase : public orbis::Component
{
public:
    // Fades the content's own graphics to alpha 1 (show) or 0 over duration; with duration 0 at once
    // (the sequence is then empty).
    virtual orbis::Sequence Fade(bool isShow, float duration);
    // Moves to the show or hide position.
    virtual orbis::Sequence MoveTo(bool isDisplay, float duration, std::function<void()> onCompleted);
    virtual orbis::Sequence MoveTo(bool isDisplay, orbis::Vec2 targetPos, float duration,
                                   std::function<void()> onCompleted);
    // Scales to targetScale; already there: onCompleted at once and an empty sequence.
    virtual orbis::Sequence ScaleTo(bool isDisplay, orbis::Vec3 targetScale, float duration,
                                    std::function<void()> onCompleted);

    bool IsDisplay() const { return m_IsDisplay; }

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    orbis::Ref<orbis::RectTransform> m_PosRoot;
    orbis::Ref<orbis::RectTransform> m_ScaleRoot;
    orbis::Ref<orbis::RectTransform> m_AxisRoot;
    orbis::Ref<orbis::RectTransform> m_ContentRoot;
    std::string m_UnitName;
    orbis::Vec2 m_ShowPosition;
    orbis::Vec2 m_HidePosition;
    bool m_IsDisplay = false;
    float m_Alpha = 1.0f;

private:
    // Sets the content's alphas at once.
    void SetAlphas(float alpha);
    void SetContentActive(bool active);
};

} // namespace vorta
