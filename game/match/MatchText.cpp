/*
 * Looks up texts by key through the LocalizationManager and puts them on screen or into text
 * components.
 */
#include "game/match/MatchText.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/config/LocalizationManager.h"
#include "game/config/LocalizationText.h"
#include "game/ui/UIManager.h"

namespace vorta
{

std::string MatchText::Get(const std::string& key)
{
    const LocalizationManager* texts = LocalizationManager::Instance();
    // Without a manager the result is an empty string, so callers need no test of their own.
    return texts != nullptr ? texts->GetText(key) : std::string();
}

std::string MatchText::Format(std::string text, std::initializer_list<std::string> args)
{
    int index = 0;
    for (const std::string& arg : args)
    {
        const std::string mark = "{" + std::to_string(index++) + "}";
        // The search goes on behind the inserted text, so an argument holding its own mark cannot
        // loop for ever: "{0}!" filled with "a{0}" ends as "a{0}!".
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + arg.size()))
        {
            text.replace(at, mark.size(), arg);
        }
    }
    return text;
}

void MatchText::Pop(const std::string& key)
{
    if (UIManager* ui = UIManager::Instance())
    {
        ui->PopMessage(Get(key));
    }
}

void MatchText::LocalizeTree(orbis::SceneObject& root)
{
    for (LocalizationText* key : root.GetComponentsInChildren<LocalizationText>(true))
    {
        // Components without a Text or with an empty key keep what they show.
        if (auto* text = key->GetComponent<orbis::Text>(); text != nullptr && !key->LocalizationKey.empty())
        {
            text->SetText(key->Localize());
        }
    }
}

} // namespace vorta
