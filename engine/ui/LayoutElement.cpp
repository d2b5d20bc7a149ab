/*
 * Loads the sizes, ignore flag and priority that the getters pass on to the layout just as they
 * are stored, without clamping them here.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/FieldReader.h"

namespace orbis
{

void LayoutElement::ReadFields(FieldReader& fields)
{
    fields.Read("ignoreLayout", Ignore);
    fields.Read("minWidth", MinWidth);
    fields.Read("minHeight", MinHeight);
    fields.Read("preferredWidth", PreferredWidth);
    fields.Read("preferredHeight", PreferredHeight);
    fields.Read("flexibleWidth", FlexibleWidth);
    fields.Read("flexibleHeight", FlexibleHeight);
    fields.Read("layoutPriority", Priority);
}

} // namespace orbis
