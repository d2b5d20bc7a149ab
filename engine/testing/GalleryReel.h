// Scrolls the children of its object down through a window, wrapping around like a slot-machine reel.
#pragma once

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"

namespace orbis
{

// The children (the symbols) sit Step units apart in one endless column centred on the object; every
// frame the column moves down by Speed units per second of game time and a symbol that leaves the
// bottom comes back in at the top. Positions are snapped to whole pixels at PixelsPerUnit, so resting
// symbols stay crisp. Put a RectClip2D on the same object to show only the window. A tap on the object
// (a BoxCollider2D beside it) stops the reel on the nearest whole symbol, or starts it again, and logs
// "Gallery: reel stopped" or "Gallery: reel spinning".
// File fields: "step", "speed", "pixelsPerUnit", "offset" (units the column starts moved by), "spinning".
class GalleryReel final : public Component, public IPointerClickHandler
{
public:
    float Step = 1.0f;
    float Speed = 1.0f;
    float PixelsPerUnit = 100.0f;

    // How far the column has moved, in units (0 up to the column's length).
    float GetOffset() const { return m_Offset; }
    // Moves the column to an offset and places the symbols.
    void SetOffset(float offset);
    // Places the symbols for the current offset (done every frame).
    void Layout();
    bool IsSpinning() const { return m_Spinning; }
    // Starts the reel, or stops it with a symbol in the middle of the window.
    void SetSpinning(bool spinning);

    void OnPointerClick(const PointerEventData& eventData) override;
    void ReadFields(FieldReader& fields) override;

protected:
    void Start() override;
    void Update() override;

private:
    float m_Offset = 0.0f;
    bool m_Spinning = true;
};

} // namespace orbis
