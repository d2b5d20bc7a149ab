#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/core/SceneObject.h"
#include "engine/ui/ILayoutIgnorer.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace orbis
{

namespace
{
template <class Property>
float LayoutProperty(const RectTransform& rect, Property property)
{
    float value = 0.0f;
    int bestPriority = INT_MIN;
    for (const auto& component : rect.GetSceneObject().GetAllComponents())
    {
        auto* element = dynamic_cast<const ILayoutElement*>(component.get());
        if (element == nullptr || !component->IsEnabled())
        {
            continue;
        }
        const int priority = element->GetLayoutPriority();
        if (priority < bestPriority)
        {
            continue;
        }
        const float v = property(*element);
        if (v < 0.0f)
        {
            continue;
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
    return std::max(GetMinSize(rect, axis),
                    LayoutProperty(rect, [axis](const ILayoutElement& e) { return e.GetPreferredSize(axis); }));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis)
{
    return LayoutProperty(rect, [axis](const ILayoutElement& e) { return e.GetFlexibleSize(axis); });
}

bool LayoutUtility::IgnoresLayout(const SceneObject& object)
{
    for (const auto& component : object.GetAllComponents())
    {
        auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(component.get());
        if (ignorer != nullptr && component->IsEnabled() && ignorer->IgnoreLayout())
        {
            return true;
        }
    }
    return false;
}

} // namespace orbis
