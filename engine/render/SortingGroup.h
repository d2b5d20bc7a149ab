// Makes an object's whole subtree sort as one unit at the group's sorting layer and order.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace orbis
{

// Renderers under an active and enabled sorting group are sorted among themselves (by their own layer,
// order, depth and hierarchy order), and the group as a whole takes the place its own keys (layer,
// order, the object's world z) give it among its siblings. Groups nest.
// File fields: "sortingLayer" (name), "sortingOrder" (int).
class SortingGroup final : public Component
{
public:
    SortingGroup() : Component(COMPONENT_KIND_SORTING_GROUP) {}
    const std::string& GetSortingLayerName() const { return m_SortingLayerName; }
    void SetSortingLayerName(std::string_view name);
    int GetSortingLayerId() const { return m_SortingLayerId; }
    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    void ReadFields(FieldReader& fields) override;

private:
    std::string m_SortingLayerName = "Default";
    int m_SortingLayerId = 0;
    int m_SortingOrder = 0;
};

} // namespace orbis
