// Base of the components that draw in the world: sorting layer, sorting order and a Draw call.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/render/DrawQueue.h"

namespace orbis
{

// A component the cameras draw. Every active and enabled Renderer in the loaded scenes is queued for
// each camera whose culling mask holds its object's layer, and sorted (DrawQueue) by sorting layer,
// sorting order, sorting groups above it, world z and hierarchy order. Subclasses draw in Draw.
// File fields: "sortingLayer" (name), "sortingOrder" (int).
class Renderer : public Component, public Renderable
{
public:
    Renderer() : Component(COMPONENT_KIND_RENDERER) {}
    const std::string& GetSortingLayerName() const { return m_SortingLayerName; }
    // Unknown names are logged and draw on "Default".
    void SetSortingLayerName(std::string_view name);
    int GetSortingLayerId() const { return m_SortingLayerId; }
    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // World-space bounds used to skip what a camera cannot see; false when unknown (always drawn).
    virtual bool GetWorldBounds(Rect& /*bounds*/) const { return false; }
    // World z used for sorting (the object's world position z by default).
    virtual float GetSortDepth() const;

    void ReadFields(FieldReader& fields) override;

private:
    std::string m_SortingLayerName = "Default";
    int m_SortingLayerId = 0;
    int m_SortingOrder = 0;
};

} // namespace orbis
