// The single-line talk panel: one speaker's line over the scene, advanced by a tap.
#pragma once

#include "engine/core/Ref.h"
#include "game/story/TalkPanelBase.h"

namespace orbis
{
class SceneObject;
class Text;
class UIImage;
} // namespace orbis

namespace vorta
{

class ReactiveButton;

// Opened by "Talk_RoleSay"; only the line's text is used. Prefab fields (paths): "RoleImage", "Content",
// "NextArrow", "ClickReactive", plus PanelBase's.
class RoleSayPanel final : public TalkPanelBase
{
public:
    orbis::Ref<orbis::UIImage> RoleImage;
    orbis::Ref<orbis::Text> Content;
    orbis::Ref<orbis::SceneObject> NextArrow;
    orbis::Ref<ReactiveButton> ClickReactive;

    // Wires the full-panel tap (with the click sound).
    void InitializeUI() override;
    void ReadFields(orbis::FieldReader& fields) override;

protected:
    orbis::Routine PerformTalk_Co() override;
};

} // namespace vorta
