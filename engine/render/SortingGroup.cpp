/*
 * Keeps a group's layer name and its cached layer id in step, whether the name comes from code or
 * from file fields.
 */
#include "engine/render/SortingGroup.h"

#include "engine/core/FieldReader.h"
#include "engine/render/SortingLayers.h"

namespace orbis
{

void SortingGroup::SetSortingLayerName(std::string_view name)
{
    m_SortingLayerName = std::string(name);
    // An unknown name is kept as given while the id falls back to DEFAULT_ID.
    m_SortingLayerId = SortingLayers::IdOf(name);
}

void SortingGroup::ReadFields(FieldReader& fields)
{
    if (fields.Has("sortingLayer"))
    {
        std::string layer = m_SortingLayerName;
        fields.Read("sortingLayer", layer);
        SetSortingLayerName(layer);
    }
    fields.Read("sortingOrder", m_SortingOrder);
}

} // namespace orbis
