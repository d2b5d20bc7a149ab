// The visual-novel talk panel: a talker on the left or right, a name plate, a text box, choices and narration.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "game/story/TalkPanelBase.h"

namespace orbis
{
class LayoutElement;
class RawImage;
class RectTransform;
class SceneObject;
class Sprite;
class Text;
class Texture;
class UIImage;
} // namespace orbis

namespace vorta
{

class ReactiveButton;

// Opened by "Talk_RoleChat". Forms: 1 narration on the black overlay (advances by itself), 20 and 21 also
// bring up the chat box root, any other form is a line. A talker named "avatar_dynamic" is the live dressed
// character (the texture "Avatar"). Prefab fields (paths): "Background", "ChooseRoot", "ChooseButtonTemplete"
// (a ReactiveButton with a Text child "Label"), "ChatRoot", "LeftTalkerImage", "LeftTalkerRawImage",
// "LeftNameBoard", "LeftName_Image", "LeftName_Text", and the same with "Right", "ContentBoard",
// "NextArrow", "ContentText", "ContentLayout", "ClickReactive", plus PanelBase's. The name texts show the
// localised role key when there is no name plate picture for the role.
class RoleChatPanel final : public TalkPanelBase
{
public:
    // The talker that is the live character, and the texture it is drawn into.
    static constexpr const char* AVATAR_TALKER = "avatar_dynamic";
    static constexpr const char* AVATAR_TEXTURE = "Avatar";
    // The forms.
    static constexpr int FORM_NARRATION = 1;
    static constexpr int FORM_CHAT_ROOT = 20;
    static constexpr int FORM_CHAT_ROOT_ALT = 21;

    orbis::Ref<orbis::UIImage> Background;
    orbis::Ref<orbis::RectTransform> ChooseRoot;
    orbis::Ref<ReactiveButton> ChooseButtonTemplete;
    orbis::Ref<orbis::SceneObject> ChatRoot;
    orbis::Ref<orbis::UIImage> LeftTalkerImage;
    orbis::Ref<orbis::RawImage> LeftTalkerRawImage;
    orbis::Ref<orbis::RectTransform> LeftNameBoard;
    orbis::Ref<orbis::UIImage> LeftName_Image;
    orbis::Ref<orbis::Text> LeftName_Text;
    orbis::Ref<orbis::UIImage> RightTalkerImage;
    orbis::Ref<orbis::RawImage> RightTalkerRawImage;
    orbis::Ref<orbis::RectTransform> RightNameBoard;
    orbis::Ref<orbis::UIImage> RightName_Image;
    orbis::Ref<orbis::Text> RightName_Text;
    orbis::Ref<orbis::RectTransform> ContentBoard;
    orbis::Ref<orbis::SceneObject> NextArrow;
    orbis::Ref<orbis::Text> ContentText;
    orbis::Ref<orbis::LayoutElement> ContentLayout;
    orbis::Ref<ReactiveButton> ClickReactive;

    // Wires the full-panel tap.
    void InitializeUI() override;
    // The roles a talk may name (their plates show the role's name in the current language).
    static constexpr std::array<const char*, 7> ROLE_KEYS{"actor_Corala", "actor_Medo", "actor_Lunet", "actor_Tavin",
                                                          "actor_Odile", "actor_Wren", "actor_Pip"};
    // The size a scene picture of the native size takes to cover the whole parent, keeping its aspect
    // (centred, the overflow cut by the screen's edges); the native size itself when either is empty.
    static orbis::Vec2 CoverSize(orbis::Vec2 native, orbis::Vec2 parent);
    // The option buttons of the line on screen.
    const std::vector<orbis::Ref<ReactiveButton>>& GetChooseButtons() const { return m_ChooseButtons; }

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void ResetUI() override;
    orbis::Routine PerformTalk_Co() override;

private:
    void StartBackgroundLoad(const std::string& imageName);
    void ShowTalker(const TalkConfig& talk);
    void ShowNamePlates(const TalkConfig& talk);
    void ShowText(const TalkConfig& talk);
    void ShowOptions(const TalkConfig& talk);
    void DestroyChooseButtons();
    static std::shared_ptr<orbis::Texture> AvatarTexture();

    std::vector<orbis::Ref<ReactiveButton>> m_ChooseButtons;
};

} // namespace vorta
