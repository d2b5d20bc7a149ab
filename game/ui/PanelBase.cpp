/*
 * Runs the show and hide protocol of a pop-up and builds the two animations a panel can play in
 * it. ShowUI_Co and HideUI_Co fix the order of the steps, while derived panels fill in the virtual
 * ones; the default animations just wait a frame. The sequence builders only return a sequence for
 * the caller to use, and each sets the exact end value on completion.
 */
#include "game/ui/PanelBase.h"

#include <cmath>

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/res/AudioManager.h"
#include "game/ui/UIManager.h"

namespace vorta
{

void PanelBase::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("ScaleRoot", ScaleRoot);
    fields.ReadRefs("FadeList", FadeList);
}

void PanelBase::InitializeUI() { ResetUI(); }

// The default accepts any list and ignores it.
bool PanelBase::SetOpenParameters(const PanelParams& /*params*/) { return true; }

orbis::Routine PanelBase::PerformShow_Co() { co_await orbis::NextFrame(); }

orbis::Routine PanelBase::PerformHide_Co() { co_await orbis::NextFrame(); }

orbis::Routine PanelBase::ShowUI_Co()
{
    if (auto* audio = AudioManager::Instance())
    {
        audio->PlaySound(AudioDefine::OpenUI, false);
    }
    // The reset comes before ReadyForShow, or it would wipe the data just filled in, and the panel
    // is activated only after both. Clicks are let in once the show animation has ended.
    ResetUI();
    ReadyForShow();
    ActiveUI();
    co_await PerformShow_Co();
    UIManager::IsUIClickable = true;
}

orbis::Routine PanelBase::HideUI_Co()
{
    // The routine runs on the UI manager; the panel may go with its scene while it waits.
    const orbis::Ref<PanelBase> self(this);
    co_await PerformHide_Co();
    if (self)
    {
        if (auto* audio = AudioManager::Instance())
        {
            audio->PlaySound(AudioDefine::CloseUI, false);
        }
        DeactiveUI();
        ResetUI();
    }
    // Set even when the panel is gone, or clicks could stay blocked; the gate is static, so it
    // needs no living panel.
    UIManager::IsUIClickable = true;
}

float PanelBase::ShownScale() const
{
    const orbis::RectTransform* root = ScaleRoot.Get();
    if (root == nullptr)
    {
        return 1.0f;
    }
    // The screen the panel covers: a panel's node stretches over the scene's UI canvas; one that does not is
    // not a screen's panel and keeps its scale.
    const auto* panel = GetSceneObject().GetComponent<orbis::RectTransform>();
    if (panel == nullptr || panel->GetAnchorMin() != orbis::Vec2{0.0f, 0.0f} || panel->GetAnchorMax() != orbis::Vec2{1.0f, 1.0f})
    {
        return 1.0f;
    }
    const orbis::Rect parent = panel->GetParentRect();
    const orbis::Vec2 size = root->GetSize();
    const orbis::Vec2 offset = root->GetAnchoredPosition();
    // The offset counts twice because a frame moved towards one edge needs that room on one side,
    // and the fit reserves it on both. A 1000 by 1600 frame at offset 0 needs 1080 by 1820; in a
    // 1080 by 1600 parent the ratios are 1 and about 0.88, so it shows at 0.88.
    const float neededWidth = size.x + 2.0f * (std::abs(offset.x) + PANEL_SIDE_ROOM);
    const float neededHeight = size.y + 2.0f * (std::abs(offset.y) + PANEL_EDGE_ROOM);
    // An empty parent would give scale 0 and make the panel vanish, so full size is used instead.
    if (size.x <= 0.0f || size.y <= 0.0f || parent.width <= 0.0f || parent.height <= 0.0f)
    {
        return 1.0f;
    }
    return std::min({1.0f, parent.width / neededWidth, parent.height / neededHeight});
}

orbis::Sequence PanelBase::ScaleForShowOrHide_Seq(bool isToShow)
{
    orbis::Sequence sequence = orbis::Sequence::Create();
    orbis::RectTransform* root = ScaleRoot.Get();
    if (root == nullptr)
    {
        return sequence;
    }
    const float end = isToShow ? ShownScale() : 0.0f;
    const orbis::Vec3 target{end, end, end};
    // The completion callback holds a Ref, not the pointer, since the root may be destroyed before
    // the sequence ends.
    orbis::Ref<orbis::RectTransform> ref(root);
    sequence.Append(orbis::Tween::Scale(*root, target, SHOW_HIDE_SECONDS));
    sequence.SetTarget(*root);
    sequence.OnComplete([ref, target] {
        if (auto* transform = ref.Get())
        {
            transform->SetLocalScale(target);
        }
    });
    return sequence;
}

orbis::Sequence PanelBase::FadeForShowOrHide_Seq(bool isToShow)
{
    orbis::Sequence sequence = orbis::Sequence::Create();
    const float alpha = isToShow ? 1.0f : 0.0f;
    std::vector<orbis::Ref<orbis::Graphic>> graphics;
    for (const auto& ref : FadeList)
    {
        orbis::Graphic* graphic = ref.Get();
        if (graphic == nullptr)
        {
            continue;
        }
        // Only live graphics are collected, and the size of this list picks Append or Join: when
        // the first entry is missing, the second becomes the one that later fades join.
        graphics.push_back(ref);
        orbis::Tween fade = orbis::Tween::Fade(
            *graphic, [ref] { return ref ? ref->GetColor() : orbis::Color::Clear(); },
            [ref](orbis::Color c) {
                if (auto* g = ref.Get())
                {
                    g->SetColor(c);
                }
            },
            alpha, SHOW_HIDE_SECONDS);
        // All fades start together.
        if (graphics.size() == 1)
        {
            sequence.Append(fade);
        }
        else
        {
            sequence.Join(fade);
        }
    }
    if (graphics.empty())
    {
        return sequence;
    }
    sequence.OnComplete([graphics, alpha] {
        for (const auto& ref : graphics)
        {
            if (auto* g = ref.Get())
            {
                g->SetAlpha(alpha);
            }
        }
    });
    return sequence;
}

} // namespace vorta
