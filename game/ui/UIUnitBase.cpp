/*
 * Builds the tween sequences that show and hide a widget, working on the transforms that
 * ReadFields binds. MoveTo and ScaleTo record the new display state first, then nest the sequence
 * from Fade at time 0 beside a tween of the position or scale. With a duration of 0 they set
 * alphas, transform and active state directly instead of tweening. A missing transform is skipped
 * and the remaining steps still run. Callbacks that run later hold a Ref and test it, because the
 * unit or graphic may be gone by then.
 */
#include "game/ui/UIUnitBase.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace vorta
{

void UIUnitBase::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("PosRoot", m_PosRoot);
    fields.ReadRef("ScaleRoot", m_ScaleRoot);
    fields.ReadRef("AxisRoot", m_AxisRoot);
    fields.ReadRef("ContentRoot", m_ContentRoot);
    fields.Read("UnitName", m_UnitName);
    fields.Read("ShowPosition", m_ShowPosition);
    fields.Read("HidePosition", m_HidePosition);
}

void UIUnitBase::SetAlphas(float alpha)
{
    if (auto* content = m_ContentRoot.Get())
    {
        for (orbis::Graphic* graphic : content->GetSceneObject().GetComponents<orbis::Graphic>())
        {
            graphic->SetAlpha(alpha);
        }
    }
}

void UIUnitBase::SetContentActive(bool active)
{
    if (auto* content = m_ContentRoot.Get())
    {
        content->GetSceneObject().SetActive(active);
    }
}

orbis::Sequence UIUnitBase::Fade(bool isShow, float duration)
{
    orbis::Sequence sequence = orbis::Sequence::Create();
    const float alpha = isShow ? 1.0f : 0.0f;
    orbis::RectTransform* content = m_ContentRoot.Get();
    // Without content or graphics the result is an empty sequence rather than an error, so MoveTo
    // and ScaleTo can insert it without a check.
    if (content == nullptr)
    {
        return sequence;
    }
    const auto graphics = content->GetSceneObject().GetComponents<orbis::Graphic>();
    if (graphics.empty())
    {
        return sequence;
    }
    if (duration == 0.0f)
    {
        SetAlphas(alpha);
        return sequence;
    }
    bool first = true;
    for (orbis::Graphic* graphic : graphics)
    {
        // The getter and setter outlive this call, so they capture a Ref. Once the graphic is
        // gone, the getter returns a clear color and the setter does nothing.
        orbis::Ref<orbis::Graphic> ref(graphic);
        orbis::Tween fade = orbis::Tween::Fade(
            *graphic, [ref] { return ref ? ref->GetColor() : orbis::Color::Clear(); },
            [ref](orbis::Color c) {
                if (auto* g = ref.Get())
                {
                    g->SetColor(c);
                }
            },
            alpha, duration);
        // The first fade is appended and the others join it, so they run side by side: three
        // graphics at 0.3 seconds take 0.3 seconds, not 0.9.
        if (first)
        {
            sequence.Append(fade);
            first = false;
        }
        else
        {
            sequence.Join(fade);
        }
    }
    return sequence;
}

orbis::Sequence UIUnitBase::MoveTo(bool isDisplay, float duration, std::function<void()> onCompleted)
{
    return MoveTo(isDisplay, isDisplay ? m_ShowPosition : m_HidePosition, duration, std::move(onCompleted));
}

orbis::Sequence UIUnitBase::MoveTo(bool isDisplay, orbis::Vec2 targetPos, float duration,
                                   std::function<void()> onCompleted)
{
    m_IsDisplay = isDisplay;
    orbis::Sequence sequence = orbis::Sequence::Create();
    sequence.SetTarget(*this);
    orbis::Ref<UIUnitBase> self(this);
    const float alpha = isDisplay ? 1.0f : 0.0f;
    if (duration == 0.0f)
    {
        // Even at duration 0 the work waits in a callback of the sequence, unlike in ScaleTo,
        // which applies it before returning. onCompleted sits outside the check of the unit, so it
        // is called even when the unit is gone.
        sequence.AppendCallback([self, alpha, targetPos, isDisplay, onCompleted] {
            if (auto* unit = self.Get())
            {
                unit->SetAlphas(alpha);
                if (auto* pos = unit->m_PosRoot.Get())
                {
                    pos->SetAnchoredPosition(targetPos);
                }
                unit->SetContentActive(isDisplay);
            }
            if (onCompleted)
            {
                onCompleted();
            }
        });
        return sequence;
    }
    sequence.Insert(0.0f, Fade(isDisplay, duration));
    orbis::RectTransform* pos = m_PosRoot.Get();
    orbis::Tween move;
    if (pos != nullptr)
    {
        orbis::Ref<orbis::RectTransform> posRef(pos);
        move = orbis::Tween::To<orbis::Vec2>(
            *pos, [posRef] { return posRef ? posRef->GetAnchoredPosition() : orbis::Vec2{}; },
            [posRef](orbis::Vec2 v) {
                if (auto* p = posRef.Get())
                {
                    p->SetAnchoredPosition(v);
                }
            },
            targetPos, duration);
        move.SetEase(isDisplay ? orbis::Ease::OutBack : orbis::Ease::InBack);
    }
    if (isDisplay)
    {
        // The move in starts where the fade ends, so showing takes twice the duration: with 0.3
        // the fade runs from 0 to 0.3, the content is switched on at 0.3 and the move ends at 0.6.
        sequence.InsertCallback(duration, [self] {
            if (auto* unit = self.Get())
            {
                unit->SetContentActive(true);
            }
        });
        if (move)
        {
            sequence.Insert(duration, move);
        }
    }
    else
    {
        if (move)
        {
            sequence.Insert(0.0f, move);
        }
        // Hiding takes the duration once, as fade and move both start at 0. The content goes off
        // at their common end, so it stays active while it slides out.
        sequence.InsertCallback(duration, [self] {
            if (auto* unit = self.Get())
            {
                unit->SetContentActive(false);
            }
        });
    }
    if (onCompleted)
    {
        sequence.OnComplete(std::move(onCompleted));
    }
    return sequence;
}

orbis::Sequence UIUnitBase::ScaleTo(bool isDisplay, orbis::Vec3 targetScale, float duration,
                                    std::function<void()> onCompleted)
{
    m_IsDisplay = isDisplay;
    orbis::Sequence sequence = orbis::Sequence::Create();
    sequence.SetTarget(*this);
    orbis::RectTransform* scaleRoot = m_ScaleRoot.Get();
    // The comparison is exact, so a scale that is merely close still gets a tween. m_IsDisplay has
    // already changed when this path returns.
    if (scaleRoot != nullptr && scaleRoot->GetLocalScale() == targetScale)
    {
        if (onCompleted)
        {
            onCompleted();
        }
        return sequence;
    }
    if (duration == 0.0f)
    {
        SetAlphas(isDisplay ? 1.0f : 0.0f);
        if (scaleRoot != nullptr)
        {
            scaleRoot->SetLocalScale(targetScale);
        }
        SetContentActive(isDisplay);
        if (onCompleted)
        {
            onCompleted();
        }
        return sequence;
    }
    sequence.Insert(0.0f, Fade(isDisplay, duration));
    if (isDisplay)
    {
        // Switched on before the tweens start, so the content is active for the whole scale-in.
        // Hiding does the reverse and switches it off in a callback at the end.
        SetContentActive(true);
    }
    if (scaleRoot != nullptr)
    {
        sequence.Insert(0.0f, orbis::Tween::Scale(*scaleRoot, targetScale, duration)
                                  .SetEase(isDisplay ? orbis::Ease::OutBack : orbis::Ease::InBack));
    }
    if (!isDisplay)
    {
        orbis::Ref<UIUnitBase> self(this);
        sequence.InsertCallback(duration, [self] {
            if (auto* unit = self.Get())
            {
                unit->SetContentActive(false);
            }
        });
    }
    if (onCompleted)
    {
        sequence.OnComplete(std::move(onCompleted));
    }
    return sequence;
}

} // namespace vorta
