/*
 * Reduces the layout elements of one object to one number per size: the highest priority with a
 * non-negative value wins, and the largest value wins among equals. The elements come from the
 * running pass when it covers the object, otherwise from a component search that skips disabled
 * ones. GetSizes applies the rules of LayoutProperty in its own copy to fill three results from
 * one walk, so a change to the rules has to be made in both. Values are read from the elements at
 * every query and not kept.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/core/SceneObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutIgnorer.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"

namespace orbis
{

namespace
{
template <class Property>
float LayoutProperty(const RectTransform& rect, Property property)
{
    float value = 0.0f;
    // INT_MIN lets the first element with a non-negative value win at whatever priority it has. If
    // there is none, the result stays 0.
    int bestPriority = INT_MIN;
    auto consider = [&](const ILayoutElement& element) {
        const int priority = element.GetLayoutPriority();
        if (priority < bestPriority)
        {
            return;
        }
        const float v = property(element);
        // A negative value means the element has no say in this size. Leaving before bestPriority
        // is raised keeps lower priorities in play: with (priority 0, 50) and (priority 1, -1) the
        // result is 50; adding (priority 1, 30) makes it 30, although 50 is larger.
        if (v < 0.0f)
        {
            return;
        }
        if (priority > bestPriority)
        {
            value = v;
            bestPriority = priority;
        }
        else if (v > value)
        {
            value = v;
        }
    };
    bool ignores = false;
    // A non-null list settles the query even when it is empty; the result is then 0 without a
    // search.
    if (const auto* elements = LayoutRebuilder::ElementsInPass(rect.GetSceneObject(), ignores))
    {
        for (const ILayoutElement* element : *elements)
        {
            consider(*element);
        }
        return value;
    }
    for (const auto& component : rect.GetSceneObject().GetAllComponents())
    {
        auto* element = UiCast<ILayoutElement>(component.get());
        if (element != nullptr && component->IsEnabled())
        {
            consider(*element);
        }
    }
    return value;
}
} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis)
{
    return LayoutProperty(rect, [axis](const ILayoutElement& e) { return e.GetMinSize(axis); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis)
{
    // A minimum of 80 with a preferred size of 50 gives 80, even when the two come from different
    // elements.
    return std::max(GetMinSize(rect, axis),
                    LayoutProperty(rect, [axis](const ILayoutElement& e) { return e.GetPreferredSize(axis); }));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis)
{
    return LayoutProperty(rect, [axis](const ILayoutElement& e) { return e.GetFlexibleSize(axis); });
}

void LayoutUtility::GetSizes(const RectTransform& rect, int axis, float& min, float& preferred, float& flexible)
{
    // One search of the elements, then the same rules as the three queries above.
    struct Best
    {
        float Value = 0.0f;
        // Kept per size, because an element may win one and abstain from another: at priority 1
        // with minimum 20 and preferred -1 it sets the minimum, while a priority 0 element still
        // decides the preferred size.
        int Priority = INT_MIN;
        void Consider(int priority, float v)
        {
            if (priority < Priority || v < 0.0f)
            {
                return;
            }
            if (priority > Priority)
            {
                Value = v;
                Priority = priority;
            }
            else if (v > Value)
            {
                Value = v;
            }
        }
    };
    Best bestMin, bestPreferred, bestFlexible;
    auto consider = [&](const ILayoutElement& e) {
        const int priority = e.GetLayoutPriority();
        bestMin.Consider(priority, e.GetMinSize(axis));
        bestPreferred.Consider(priority, e.GetPreferredSize(axis));
        bestFlexible.Consider(priority, e.GetFlexibleSize(axis));
    };
    bool ignores = false;
    if (const auto* elements = LayoutRebuilder::ElementsInPass(rect.GetSceneObject(), ignores))
    {
        for (const ILayoutElement* element : *elements)
        {
            consider(*element);
        }
    }
    else
    {
        for (const auto& component : rect.GetSceneObject().GetAllComponents())
        {
            auto* element = UiCast<ILayoutElement>(component.get());
            if (element != nullptr && component->IsEnabled())
            {
                consider(*element);
            }
        }
    }
    min = bestMin.Value;
    preferred = std::max(bestMin.Value, bestPreferred.Value);
    flexible = bestFlexible.Value;
}

bool LayoutUtility::IgnoresLayout(const SceneObject& object)
{
    bool ignores = false;
    // The flag is the one gathered when the pass began, so a change to IgnoreLayout during the
    // pass is not seen until the next one.
    if (LayoutRebuilder::ElementsInPass(object, ignores) != nullptr)
    {
        return ignores;
    }
    for (const auto& component : object.GetAllComponents())
    {
        auto* ignorer = UiCast<ILayoutIgnorer>(component.get());
        if (ignorer != nullptr && component->IsEnabled() && ignorer->IgnoreLayout())
        {
            return true;
        }
    }
    return false;
}

} // namespace orbis
