/*
 * Wires up a scene of UI pieces when it starts. Load finds the scene by name in the build list and
 * loads it by index. Start prepares the audio, connects the buttons to the note text, and fills
 * the numbers, the news line and the greyed graphic. After that the page reacts through the
 * buttons' click callbacks. A piece whose reference is empty is skipped, so the page also runs
 * with parts left out.
 */
#include "game/ui/UIGallery.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "game/res/AudioManager.h"
#include "game/ui/ImageNumber.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/RollText.h"
#include "game/ui/UIGray.h"

namespace vorta
{

namespace
{
constexpr const char* NEWS[] = {
    "League news: Mia climbs to third place",
    "Noah cleared the daily challenge in 41 taps",
    "A new chapter opens tomorrow",
};
} // namespace

void UIGallery::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRefs("Buttons", Buttons);
    fields.ReadRefs("Numbers", Numbers);
    fields.Read("NumberValues", NumberValues);
    fields.ReadRef("NewsLine", NewsLine);
    fields.ReadRef("Note", Note);
    fields.ReadRef("Locked", Locked);
}

std::string UIGallery::NoteFor(const std::string& label) { return "You tapped " + label; }

bool UIGallery::Load(orbis::Engine& engine)
{
    const std::vector<std::string>& list = engine.Scenes().GetBuildList();
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        if (list[i] == GALLERY_SCENE)
        {
            if (!engine.Scenes().LoadScene(static_cast<int>(i)))
            {
                orbis::Log::Error(std::string("UIGallery: the scene '") + GALLERY_SCENE + "' could not be loaded");
                return false;
            }
            orbis::Log::Info("UIGallery: the game's UI kit is up");
            return true;
        }
    }
    orbis::Log::Error(std::string("UIGallery: the scene build list has no scene named '") + GALLERY_SCENE + "'");
    return false;
}

void UIGallery::Start()
{
    // The page's own audio manager plays the buttons' click.
    if (auto* audio = AudioManager::Instance())
    {
        audio->InitializeAudios();
        audio->InitializeAudioSetting();
    }
    for (const auto& ref : Buttons)
    {
        ReactiveButton* button = ref.Get();
        if (button == nullptr)
        {
            continue;
        }
        const std::string label = button->GetName();
        // The callback keeps its own copies of the Ref and the label, so it needs neither this
        // page nor the loop's variables later, and a note destroyed by then is skipped.
        orbis::Ref<orbis::Text> note = Note;
        button->SetClick(
            [note, label] {
                if (auto* text = note.Get())
                {
                    text->SetText(NoteFor(label));
                }
                orbis::Log::Info("UIGallery: button '" + label + "' clicked");
            },
            &button->GetTransform());
    }
    // Images and values are paired by index and the shorter list sets the limit: with 3 images and
    // 2 values the third image stays as it is.
    for (std::size_t i = 0; i < Numbers.size() && i < NumberValues.size(); ++i)
    {
        if (auto* number = Numbers[i].Get())
        {
            number->SetNumber(NumberValues[i]);
        }
    }
    if (auto* news = NewsLine.Get())
    {
        for (const char* line : NEWS)
        {
            news->Show(line);
        }
    }
    if (auto* locked = Locked.Get())
    {
        UIGray::SetUIGray(*locked);
    }
}

} // namespace vorta
