// The second page of the gallery: the game's own UI building blocks (buttons, number images, the note
// bubble, the news line, the loading bar) live in one scene, in the game's style.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orbis
{
class Engine;
class Graphic;
class Text;
} // namespace orbis

namespace vorta
{

class ImageNumber;
class ReactiveButton;
class RollText;

// Sits on the page's scene and brings its pieces to life: every button is wired with the game's
// ReactiveButton (click sound, press feedback) and shows its label in the note bubble, the number images
// get their numbers, the news line starts scrolling and the locked button is greyed.
// Scene fields (paths): "Buttons" (ReactiveButtons), "Numbers" (ImageNumbers) with "NumberValues",
// "NewsLine" (RollText), "Note" (the note bubble's text), "Locked" (the greyed graphic).
class UIGallery final : public orbis::Component
{
public:
    // The page's scene in the build list.
    static constexpr const char* GALLERY_SCENE = "UIGallery";

    std::vector<orbis::Ref<ReactiveButton>> Buttons;
    std::vector<orbis::Ref<ImageNumber>> Numbers;
    std::vector<int> NumberValues;
    orbis::Ref<RollText> NewsLine;
    orbis::Ref<orbis::Text> Note;
    orbis::Ref<orbis::Graphic> Locked;

    // Loads the page (the game's components must be registered); false (logged) when it cannot.
    static bool Load(orbis::Engine& engine);
    // The note's text after a click on the button of that label.
    static std::string NoteFor(const std::string& label);

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void Start() override;
};

} // namespace vorta
