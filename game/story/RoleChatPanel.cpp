/*
 * Plays one talk line at a time as a visual-novel scene, with a talker on one side, a name plate,
 * a text box and optional choices. PerformTalk_Co drives it: the background loads alongside,
 * narration takes a short path of its own, and an ordinary line waits for its portrait before the
 * plate, text and options are filled in. Tapping the panel or pressing an option leads to
 * OnClickToNextTalk, and the option passes the ID of the line it leads to. The tap area and the
 * option buttons take turns: a line that offers options switches the tap area off, and the next
 * line switches it back on and removes the buttons.
 */
#include "game/story/RoleChatPanel.h"

#include <algorithm>
#include <utility>

#include "engine/core/FieldReader.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/dress/OrnamentManager.h"
#include "game/res/AudioManager.h"
#include "game/res/ResourceManager.h"
#include "game/story/DramaDataManager.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
constexpr const char* CHOOSE_LABEL = "Label";

// Hides a node by scaling it to zero instead of deactivating it, so its object and components stay
// active and can still be filled and measured while unseen.
void SetShown(const orbis::Ref<orbis::RectTransform>& node, bool shown)
{
    if (auto* rect = node.Get())
    {
        rect->SetLocalScale(shown ? 1.0f : 0.0f);
    }
}

// Switches only the graphic component; its scene object and children stay active.
template <class G>
void SetGraphicEnabled(const orbis::Ref<G>& graphic, bool enabled)
{
    if (auto* g = graphic.Get())
    {
        g->SetEnabled(enabled);
    }
}

// Puts a sprite on a name plate at its native size; without one the plate shows the role's name as text.
void SetNamePlate(const orbis::Ref<orbis::UIImage>& image, const orbis::Ref<orbis::Text>& text,
                  const std::shared_ptr<orbis::Sprite>& sprite, const std::string& name)
{
    // The picture and the text exclude each other: with a sprite the label is emptied, and without
    // one the image is disabled so that it draws no blank box.
    if (auto* picture = image.Get())
    {
        picture->SetSprite(sprite);
        picture->SetEnabled(sprite != nullptr);
        if (sprite)
        {
            picture->SetNativeSize();
        }
    }
    if (auto* label = text.Get())
    {
        label->SetText(sprite ? std::string() : name);
    }
}
} // namespace

// The strings must match the field names in the prefab exactly, odd spellings included, whatever
// the members are called.
void RoleChatPanel::ReadFields(orbis::FieldReader& fields)
{
    PanelBase::ReadFields(fields);
    fields.ReadRef("Background", Background);
    fields.ReadRef("ChooseRoot", ChooseRoot);
    fields.ReadRef("ChooseButtonTemplete", ChooseButtonTemplete);
    fields.ReadRef("ChatRoot", ChatRoot);
    fields.ReadRef("LeftTalkerImage", LeftTalkerImage);
    fields.ReadRef("LeftTalkerRawImage", LeftTalkerRawImage);
    fields.ReadRef("LeftNameBoard", LeftNameBoard);
    fields.ReadRef("LeftName_Image", LeftName_Image);
    fields.ReadRef("LeftName_Text", LeftName_Text);
    fields.ReadRef("RightTalkerImage", RightTalkerImage);
    fields.ReadRef("RightTalkerRawImage", RightTalkerRawImage);
    fields.ReadRef("RightNameBoard", RightNameBoard);
    fields.ReadRef("RightName_Image", RightName_Image);
    fields.ReadRef("RightName_Text", RightName_Text);
    fields.ReadRef("ContentBoard", ContentBoard);
    fields.ReadRef("NextArrow", NextArrow);
    fields.ReadRef("ContentText", ContentText);
    fields.ReadRef("ContentLayout", ContentLayout);
    fields.ReadRef("ClickReactive", ClickReactive);
}

void RoleChatPanel::InitializeUI()
{
    PanelBase::InitializeUI();
    if (auto* templ = ChooseButtonTemplete.Get())
    {
        // The template is only a source for clones. ShowOptions activates each copy itself.
        templ->GetSceneObject().SetActive(false);
    }
    const orbis::Ref<RoleChatPanel> self(this);
    if (auto* tap = ClickReactive.Get())
    {
        tap->SetClick(
            [self] {
                if (auto* panel = self.Get())
                {
                    panel->OnClickToNextTalk();
                }
            },
            {}, false);
    }
}

std::shared_ptr<orbis::Texture> RoleChatPanel::AvatarTexture()
{
    // The avatar camera of the story scene renders the dressed character into this texture.
    return orbis::Camera::FindTargetTexture(AVATAR_TEXTURE);
}

// Runs on reset, at the start of each line and when an option is pressed. Calling it with no
// buttons does nothing.
void RoleChatPanel::DestroyChooseButtons()
{
    for (auto& button : m_ChooseButtons)
    {
        if (auto* b = button.Get())
        {
            b->GetSceneObject().SetActive(false);
            orbis::Destroy(b->GetSceneObject());
        }
    }
    m_ChooseButtons.clear();
}

// Clears the stage: no talker, plates, text box or options are visible until a line brings them
// back.
void RoleChatPanel::ResetUI()
{
    TalkPanelBase::ResetUI();
    SetGraphicEnabled(LeftTalkerImage, false);
    SetGraphicEnabled(RightTalkerImage, false);
    SetGraphicEnabled(LeftTalkerRawImage, false);
    SetGraphicEnabled(RightTalkerRawImage, false);
    // The avatar texture is looked up at each reset and given to both sides while they are
    // disabled, so ShowTalker only has to enable the right one.
    const std::shared_ptr<orbis::Texture> avatar = AvatarTexture();
    for (const auto& raw : {LeftTalkerRawImage, RightTalkerRawImage})
    {
        if (auto* r = raw.Get())
        {
            r->SetTexture(avatar);
        }
    }
    SetShown(LeftNameBoard, false);
    SetShown(RightNameBoard, false);
    SetShown(ContentBoard, false);
    if (auto* text = ContentText.Get())
    {
        text->SetText({});
    }
    DestroyChooseButtons();
}

// Starts the load without waiting for it, so the text of a line is not held up by its scene
// picture. Without a UI manager the background stays as it is.
void RoleChatPanel::StartBackgroundLoad(const std::string& imageName)
{
    auto* ui = UIManager::Instance();
    if (ui == nullptr)
    {
        return;
    }
    // The callback needs only the image, so it holds a Ref to that and not to the panel. If the
    // image is gone or nothing was loaded, the previous background is left alone.
    const orbis::Ref<orbis::UIImage> background = Background;
    ui->StartUICoroutine(
        [background, imageName]() -> orbis::Routine {
            auto* resources = ResourceManager::Instance();
            if (resources == nullptr)
            {
                return orbis::Routine();
            }
            return resources->LoadImage_Co(imageName, false,
                                           [background](std::vector<std::shared_ptr<orbis::Sprite>> sprites) {
                                               auto* image = background.Get();
                                               if (image == nullptr || sprites.empty())
                                               {
                                                   return;
                                               }
                                               // The sprite has to be set first, because the native
                                               // sizes used below are taken from it.
                                               image->SetSprite(sprites.front());
                                               image->SetColor(orbis::Color::White());
                                               image->SetNativeSize();
                                               // The scene fills the whole view, whatever its shape.
                                               auto& rect = static_cast<orbis::RectTransform&>(image->GetTransform());
                                               const orbis::Rect parent = rect.GetParentRect();
                                               rect.SetSizeDelta(
                                                   CoverSize(image->GetNativeSize(), {parent.width, parent.height}));
                                               // The story scene behind shows the same place.
                                               if (auto* ornaments = OrnamentManager::Instance())
                                               {
                                                   ornaments->ShowTalkBackground(sprites.front());
                                               }
                                           });
        },
        false);
}

// Takes the larger of the two ratios, so both sides reach the parent's edges; the smaller one
// would leave bars. A 1920 x 1080 picture in a 1080 x 2340 parent has ratios 0.5625 and about
// 2.167, and so becomes 4160 x 2340.
orbis::Vec2 RoleChatPanel::CoverSize(orbis::Vec2 native, orbis::Vec2 parent)
{
    // This also keeps the divisions below from dividing by zero.
    if (native.x <= 0.0f || native.y <= 0.0f || parent.x <= 0.0f || parent.y <= 0.0f)
    {
        return native;
    }
    const float scale = std::max(parent.x / native.x, parent.y / native.y);
    return {native.x * scale, native.y * scale};
}

// Of the four talker graphics, at most one is left enabled: the raw image of the speaking side for
// the live avatar, or the ordinary image of that side for a portrait. The other side is switched
// off each time, so two talkers never stand together.
void RoleChatPanel::ShowTalker(const TalkConfig& talk)
{
    const bool left = talk.IsLeft;
    if (talk.RoleImage == AVATAR_TALKER)
    {
        SetGraphicEnabled(LeftTalkerRawImage, left);
        SetGraphicEnabled(RightTalkerRawImage, !left);
        SetGraphicEnabled(LeftTalkerImage, false);
        SetGraphicEnabled(RightTalkerImage, false);
        return;
    }
    SetGraphicEnabled(LeftTalkerRawImage, false);
    SetGraphicEnabled(RightTalkerRawImage, false);
    SetGraphicEnabled(LeftTalkerImage, left);
    SetGraphicEnabled(RightTalkerImage, !left);
}

// Both plates receive the same name, but only the one on the speaking side is scaled up. A line
// without a role still shows its plate, with empty text.
void RoleChatPanel::ShowNamePlates(const TalkConfig& talk)
{
    SetShown(LeftNameBoard, talk.IsLeft);
    SetShown(RightNameBoard, !talk.IsLeft);
    // The name is text on the plate, in the chosen language only (the old name pictures held both).
    const std::string name = talk.RoleID.empty() ? std::string() : Localized(talk.RoleID);
    // Passing no sprite makes SetNamePlate disable the picture and use the text.
    SetNamePlate(LeftName_Image, LeftName_Text, nullptr, name);
    SetNamePlate(RightName_Image, RightName_Text, nullptr, name);
}

void RoleChatPanel::ShowText(const TalkConfig& talk)
{
    SetShown(ContentBoard, true);
    auto* text = ContentText.Get();
    if (text == nullptr)
    {
        return;
    }
    text->SetText(Localized(talk.Content));
    auto& rect = static_cast<orbis::RectTransform&>(text->GetTransform());
    if (const auto* layout = ContentLayout.Get())
    {
        // The width is set first because the preferred height depends on where the text wraps at
        // that width. Measuring before this would use the width left by the previous line.
        rect.SetSizeDelta({layout->FlexibleWidth, rect.GetSizeDelta().y});
        // The height grows with the text but never drops below the minimum: with a minimum of 90,
        // a text of 64 gets 90 and one of 140 gets 140.
        rect.SetSizeDelta({layout->FlexibleWidth, std::max(text->GetPreferredHeight(), layout->MinHeight)});
    }
    if (auto* board = ContentBoard.Get())
    {
        // The board is laid out again now that its text has its final size, so the box fits in the
        // same frame.
        orbis::LayoutRebuilder::ForceRebuildLayoutImmediate(*board);
    }
    if (auto* audio = AudioManager::Instance())
    {
        audio->PlaySound(AudioDefine::StoryTextShow, false);
    }
}

// Pairs options and next IDs by position. Options "Yes|No" with next IDs "12|15" give two buttons,
// and "Choose1", labelled with the localised "No", leads to "15". Lines without options return
// early and keep the tap area.
void RoleChatPanel::ShowOptions(const TalkConfig& talk)
{
    if (talk.Options.empty())
    {
        return;
    }
    const std::vector<std::string> options = DramaDataManager::SplitList(talk.Options);
    const std::vector<std::string> nextIDs = DramaDataManager::SplitList(talk.NextTalkID);
    // If the counts differ, the pairs cannot be trusted, so an error is logged, no button is made
    // and the tap area stays on.
    if (options.size() != nextIDs.size())
    {
        orbis::Log::Error("option is not match !");
        return;
    }
    ReactiveButton* templ = ChooseButtonTemplete.Get();
    orbis::RectTransform* root = ChooseRoot.Get();
    if (templ == nullptr || root == nullptr)
    {
        return;
    }
    const orbis::Ref<RoleChatPanel> self(this);
    for (std::size_t i = 0; i < options.size(); ++i)
    {
        orbis::SceneObject* copy = orbis::Prefab::Clone(templ->GetSceneObject(), root);
        if (copy == nullptr)
        {
            continue;
        }
        copy->SetName("Choose" + std::to_string(i));
        copy->SetActive(true);
        if (auto* labelObject = copy->GetTransform().Find(CHOOSE_LABEL))
        {
            if (auto* label = labelObject->GetSceneObject().GetComponent<orbis::Text>())
            {
                label->SetText(Localized(options[i]));
            }
        }
        auto* button = copy->GetComponent<ReactiveButton>();
        if (button == nullptr)
        {
            continue;
        }
        // Each handler keeps its own copy of the ID, since the list is local and gone by the time
        // a button is pressed.
        const std::string nextID = nextIDs[i];
        button->SetClick(
            [self, nextID] {
                if (auto* panel = self.Get())
                {
                    // The whole set is removed before the talk advances, so a second option cannot
                    // be pressed while the next line is being prepared.
                    panel->DestroyChooseButtons();
                    panel->OnClickToNextTalk(nextID);
                }
            },
            orbis::Ref<orbis::Transform>(&button->GetTransform()), true);
        m_ChooseButtons.emplace_back(button);
    }
    // With choices on screen, a tap beside the buttons must not advance the talk without a choice.
    if (auto* tap = ClickReactive.Get())
    {
        tap->GetSceneObject().SetActive(false);
    }
}

// The order matters here: the tap area is restored and old options removed before anything new is
// shown, since ShowOptions may switch the tap area off again at the end.
orbis::Routine RoleChatPanel::PerformTalk_Co()
{
    const orbis::Ref<RoleChatPanel> self(this);
    SetCurrentTalk();
    // Holding the line in a local shared_ptr keeps it valid through the waits, whatever
    // m_CurrentTalk becomes meanwhile.
    const std::shared_ptr<const TalkConfig> talk = m_CurrentTalk;
    if (!talk)
    {
        co_await orbis::NextFrame();
        co_return;
    }
    if (!talk->SceneBackground.empty())
    {
        StartBackgroundLoad(talk->SceneBackground);
    }
    if (auto* tap = ClickReactive.Get())
    {
        tap->GetSceneObject().SetActive(true);
    }
    DestroyChooseButtons();
    // Narration returns before the talker, plates and text are touched, so those stay as the
    // previous line left them. Its background load has already been started above.
    if (talk->BoardForm == FORM_NARRATION)
    {
        co_await ShowNarration_Co(talk->Content);
        if (self)
        {
            co_await CheckAndSetNextTalk_Co(std::nullopt);
        }
        co_return;
    }
    // These two forms only add the chat root; after that they continue like any other line.
    if (talk->BoardForm == FORM_CHAT_ROOT || talk->BoardForm == FORM_CHAT_ROOT_ALT)
    {
        if (auto* root = ChatRoot.Get())
        {
            root->SetActive(true);
        }
    }
    ShowTalker(*talk);
    if (talk->RoleImage != AVATAR_TALKER)
    {
        // Picks the same side that ShowTalker has just enabled. The avatar skips this step because
        // its texture was assigned in ResetUI.
        const orbis::Ref<orbis::UIImage> image = talk->IsLeft ? LeftTalkerImage : RightTalkerImage;
        if (auto* resources = ResourceManager::Instance())
        {
            co_await resources->LaodTalkerImageOrHead(false, talk->RoleImage, image);
        }
        // The panel may have been destroyed while the portrait was loading, and everything below
        // uses its members.
        if (!self)
        {
            co_return;
        }
        if (auto* picture = image.Get())
        {
            // A talker without a portrait shows none rather than a blank card.
            picture->SetEnabled(picture->GetSprite() != nullptr);
            if (picture->GetSprite())
            {
                picture->SetNativeSize();
            }
        }
    }
    // Plate, text and options come after the portrait wait, so the words do not appear ahead of
    // their speaker.
    ShowNamePlates(*talk);
    ShowText(*talk);
    ShowOptions(*talk);
    // The narration overlay goes last, when the line beneath it is already complete, so no
    // half-built line is uncovered.
    co_await HideNarration_Co();
}

} // namespace vorta
