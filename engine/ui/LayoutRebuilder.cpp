/*
 * Flattens a subtree into a list of nodes with parents ahead of children, then walks it four
 * times: backwards to compute width needs, forwards to set widths, and the same again for heights.
 * The findings are also published through g_Pass while the walks run, so size queries are answered
 * from a map. They hold raw pointers gathered once at the start, so components must neither be
 * destroyed nor expected to join until the pass ends.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <unordered_map>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutIgnorer.h"
#include "engine/ui/ILayoutSelfController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"

namespace orbis
{

namespace
{
struct LayoutNode
{
    std::vector<ILayoutElement*> Elements;
    std::vector<ILayoutController*> Controllers;
};

// What a pass found on every object of its tree.
struct ObjectLayout
{
    // A copy of the node's list, so the pointer given out by ElementsInPass does not depend on the
    // node vector, which relocates its items as it grows.
    std::vector<ILayoutElement*> Elements;
    bool Ignores = false;
};
using PassObjects = std::unordered_map<const SceneObject*, ObjectLayout>;

// Null outside a pass. It is one plain global, so passes must stay on one thread.
PassObjects* g_Pass = nullptr;

// Parents before children; components in attachment order, self controllers first.
void Gather(const SceneObject& object, std::vector<LayoutNode>& nodes, PassObjects& objects)
{
    // Stops the descent too: nothing below an inactive object gets an entry, and queries there
    // fall back to searching components.
    if (!object.IsActiveSelf() || object.IsDestroyRequested())
    {
        return;
    }
    LayoutNode node;
    // Made even for an object without layout components, so a lookup finds an empty list instead
    // of nullptr and no search follows.
    ObjectLayout& found = objects[&object];
    std::vector<ILayoutController*> others;
    for (const auto& component : object.GetAllComponents())
    {
        if (!component->IsEnabled())
        {
            continue;
        }
        if (auto* element = UiCast<ILayoutElement>(component.get()))
        {
            node.Elements.push_back(element);
        }
        if (auto* ignorer = UiCast<ILayoutIgnorer>(component.get()); ignorer != nullptr && ignorer->IgnoreLayout())
        {
            found.Ignores = true;
        }
        // Tested first because a self controller is an ILayoutController as well; the else branch
        // keeps it from being listed twice.
        if (auto* self = UiCast<ILayoutSelfController>(component.get()))
        {
            node.Controllers.push_back(self);
        }
        else if (auto* controller = UiCast<ILayoutController>(component.get()))
        {
            others.push_back(controller);
        }
    }
    node.Controllers.insert(node.Controllers.end(), others.begin(), others.end());
    found.Elements = node.Elements;
    if (!node.Elements.empty() || !node.Controllers.empty())
    {
        nodes.push_back(std::move(node));
    }
    for (const auto& child : object.GetChildren())
    {
        Gather(*child, nodes, objects);
    }
}

// Makes a pass's findings visible to LayoutUtility for its duration (passes may nest).
class PassScope final
{
public:
    // Keeping the outer pass's pointer lets a nested pass hand the outer findings back when it
    // ends.
    explicit PassScope(PassObjects& objects) : m_Previous(g_Pass) { g_Pass = &objects; }
    ~PassScope() { g_Pass = m_Previous; }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

private:
    PassObjects* m_Previous;
};
} // namespace

const std::vector<ILayoutElement*>* LayoutRebuilder::ElementsInPass(const SceneObject& object, bool& ignoresLayout)
{
    ignoresLayout = false;
    if (g_Pass == nullptr)
    {
        return nullptr;
    }
    auto it = g_Pass->find(&object);
    if (it == g_Pass->end())
    {
        return nullptr;
    }
    ignoresLayout = it->second.Ignores;
    return &it->second.Elements;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root)
{
    std::vector<LayoutNode> nodes;
    PassObjects objects;
    Gather(root.GetSceneObject(), nodes, objects);
    if (nodes.empty())
    {
        return;
    }
    PassScope scope(objects);
    // With nodes gathered as root, A, B the reverse walk visits B, A, root, so a parent sums needs
    // its children have already computed.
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
