/*
 * Keeps a renderer's sorting layer name and id in step, and supplies world z as the default sort
 * depth.
 */
#include "engine/render/Renderer.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingLayers.h"

namespace orbis
{

void Renderer::SetSortingLayerName(std::string_view name)
{
    m_SortingLayerName = std::string(name);
    m_SortingLayerId = SortingLayers::IdOf(name);
}

float Renderer::GetSortDepth() const { return GetTransform().GetWorldMatrix().tz; }

void Renderer::ReadFields(FieldReader& fields)
{
    // Goes through the setter so the id follows the name; an absent field changes neither.
    if (fields.Has("sortingLayer"))
    {
        std::string layer = m_SortingLayerName;
        fields.Read("sortingLayer", layer);
        SetSortingLayerName(layer);
    }
    fields.Read("sortingOrder", m_SortingOrder);
}

} // namespace orbis
