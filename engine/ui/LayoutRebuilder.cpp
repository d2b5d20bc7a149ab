#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/ILayoutSelfController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace orbis
{

namespace
{
struct LayoutNode
{
    std::vector<ILayoutElement*> Elements;
    std::vector<ILayoutController*> Controllers;
};

// Parents before children; components in attachment order, self controllers first.
void Gather(const SceneObject& object, std::vector<LayoutNode>& nodes)
{
    if (!object.IsActiveSelf() || object.IsDestroyRequested())
    {
        return;
    }
    LayoutNode node;
    std::vector<ILayoutController*> others;
    for (const auto& component : object.GetAllComponents())
    {
        if (!component->IsEnabled())
        {
            continue;
        }
        if (auto* element = dynamic_cast<ILayoutElement*>(component.get()))
        {
            node.Elements.push_back(element);
        }
        if (auto* self = dynamic_cast<ILayoutSelfController*>(component.get()))
        {
            node.Controllers.push_back(self);
        }
        else if (auto* controller = dynamic_cast<ILayoutController*>(component.get()))
        {
            others.push_back(controller);
        }
    }
    node.Controllers.insert(node.Controllers.end(), others.begin(), others.end());
    if (!node.Elements.empty() || !node.Controllers.empty())
    {
        nodes.push_back(std::move(node));
    }
    for (const auto& child : object.GetChildren())
    {
        Gather(*child, nodes);
    }
}
} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root)
{
    std::vector<LayoutNode> nodes;
    Gather(root.GetSceneObject(), nodes);
    if (nodes.empty())
    {
        return;
    }
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    {
        for (ILayoutElement* e : it->Elements)
        {
            e->CalculateLayoutInputHorizontal();
        }
    }
    for (LayoutNode& node : nodes)
    {
        for (ILayoutController* c : node.Controllers)
        {
            c->SetLayoutHorizontal();
        }
    }
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    {
        for (ILayoutElement* e : it->Elements)
        {
            e->CalculateLayoutInputVertical();
        }
    }
    for (LayoutNode& node : nodes)
    {
        for (ILayoutController* c : node.Controllers)
        {
            c->SetLayoutVertical();
        }
    }
}

} // namespace orbis
