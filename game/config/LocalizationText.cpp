/*
 * Gives a screen text its own localised string through the LocalizationManager singleton, or empty
 * text when there is no manager.
 */
#include "game/config/LocalizationText.h"

#include "engine/core/FieldReader.h"
#include "game/config/LocalizationManager.h"

namespace vorta
{

std::string LocalizationText::Localize() const
{
    const LocalizationManager* localization = LocalizationManager::Instance();
    return localization != nullptr ? localization->GetText(LocalizationKey) : std::string();
}

void LocalizationText::ReadFields(orbis::FieldReader& fields)
{
    // The reader is handed an int, so the kind passes through one that starts at its present
    // value.
    int type = static_cast<int>(TextType);
    fields.Read("TextType", type);
    TextType = static_cast<vorta::TextType>(type);
    fields.Read("LocalizationKey", LocalizationKey);
}

} // namespace vorta
