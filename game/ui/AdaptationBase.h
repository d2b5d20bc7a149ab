// Base of the components that fit a camera or a canvas to the device's screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace vorta
{

// When a screen-fitting component re-fits itself.
enum class ResizeType : int
{
    NoDefine = 0,
    // Once, when the component starts.
    OnStart = 1,
    // Each time the component is enabled.
    OnEnable = 2,
    // Whenever the screen size changes (checked once per frame).
    OnScreenChange = 3,
};

// Knows the reference resolution (1440 x 2560) and the screen's aspect; subclasses fit in OnScreenResize.
// File fields: "resizeType" (int).
class AdaptationBase : public orbis::Component
{
public:
    static constexpr int DefaultWidth = 1440;
    static constexpr int DefaultHeight = 2560;

    ResizeType resizeType = ResizeType::OnStart;
    // DefaultWidth / DefaultHeight.
    float DefaultRatio = static_cast<float>(DefaultWidth) / static_cast<float>(DefaultHeight);
    // Screen width / screen height, as last measured.
    float ActualRatio = DefaultRatio;
    // The screen is wider than tall.
    bool IsWideMode = false;
    // The last seen screen size.
    orbis::Vec2 ScreenSize;

    // Measures the screen again and re-fits.
    void ResizeScreen();

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    // Fits the camera or canvas to ActualRatio.
    virtual void OnScreenResize() = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void MeasureScreen();

    orbis::Vec2 m_TempSize;
};

} // namespace vorta
