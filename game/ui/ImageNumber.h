// A number drawn with digit pictures (counters, prices, level numbers), laid out by a horizontal layout.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/NumberDisplay.h"

namespace orbis
{
class HorizontalLayoutGroup;
class RectTransform;
class SceneObject;
class Sprite;
class UIImage;
} // namespace orbis

namespace vorta
{

// One digit object per decimal digit is made from the template ImageElement under ImageRoot, each at
// its picture's native size; LastSymbol (a unit sign) stays after the digits. Negative numbers draw 0.
// Prefab fields: "NumberSprites" (ten sprite names, index = digit), "ImageElement" (path of the template
// digit image), "ImageRoot", "Layout" (path of the root's HorizontalLayoutGroup), "LastSymbol".
class ImageNumber final : public orbis::Component, public NumberDisplay
{
public:
    static constexpr int DIGIT_COUNT = 10;

    std::vector<std::shared_ptr<orbis::Sprite>> NumberSprites;
    orbis::Ref<orbis::UIImage> ImageElement;
    orbis::Ref<orbis::RectTransform> ImageRoot;
    orbis::Ref<orbis::HorizontalLayoutGroup> Layout;
    orbis::Ref<orbis::SceneObject> LastSymbol;

    // Shows the number; the same number again changes nothing.
    void SetNumber(long long number) override;
    // Rebuilds the digit layout at once (after the widget's panel has grown in).
    void Refresh();

    int GetNumber() const { return m_Number; }
    // The digit objects of the number shown, left to right.
    const std::vector<orbis::Ref<orbis::SceneObject>>& GetDigitObjects() const { return m_ImageNumbers; }

    void ReadFields(orbis::FieldReader& fields) override;

private:
    orbis::SceneObject* MakeDigit(int digit);

    std::vector<orbis::Ref<orbis::SceneObject>> m_ImageNumbers;
    int m_Number = -1;
};

} // namespace vorta
