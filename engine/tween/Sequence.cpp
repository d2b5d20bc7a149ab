/*
 * Gives the timeline calls of a sequence their fluent form. Edits to the timeline go to the
 * TweenManager together with this handle, while general settings go to the Tween base class. No
 * timeline data is kept here, and each chained method returns the Sequence itself, so timeline
 * calls can still follow a setting.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

namespace orbis
{

Sequence Sequence::Create()
{
    return TweenManager::Instance().CreateSequence();
}

Sequence& Sequence::Append(Tween tween)
{
    TweenManager::Instance().AddToSequence(*this, tween, -1.0, false, false);
    return *this;
}

Sequence& Sequence::Join(Tween tween)
{
    TweenManager::Instance().AddToSequence(*this, tween, -1.0, false, true);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween tween)
{
    // Append passes the same flags with a time of -1, so a negative time must not get through
    // here. The test also turns NaN into 0.
    TweenManager::Instance().AddToSequence(*this, tween, at > 0.0f ? at : 0.0, false, false);
    return *this;
}

Sequence& Sequence::Prepend(Tween tween)
{
    TweenManager::Instance().AddToSequence(*this, tween, 0.0, true, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    TweenManager::Instance().AddIntervalToSequence(*this, seconds, false);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds)
{
    TweenManager::Instance().AddIntervalToSequence(*this, seconds, true);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback)
{
    // The final true asks for the end of the timeline; the 0.0 does not place the callback at the
    // start.
    TweenManager::Instance().AddCallbackToSequence(*this, std::move(callback), 0.0, true);
    return *this;
}

Sequence& Sequence::InsertCallback(float at, Callback callback)
{
    TweenManager::Instance().AddCallbackToSequence(*this, std::move(callback), at, false);
    return *this;
}

Sequence& Sequence::SetDelay(float seconds)
{
    // The qualified name is required, here and in the settings below: an unqualified call would
    // find this same method and recurse without end.
    Tween::SetDelay(seconds);
    return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type)
{
    Tween::SetLoops(loops, type);
    return *this;
}

Sequence& Sequence::SetId(std::string id)
{
    Tween::SetId(std::move(id));
    return *this;
}

Sequence& Sequence::SetTarget(const Object& target)
{
    Tween::SetTarget(target);
    return *this;
}

Sequence& Sequence::OnComplete(Callback callback)
{
    Tween::OnComplete(std::move(callback));
    return *this;
}

Sequence& Sequence::OnUpdate(Callback callback)
{
    Tween::OnUpdate(std::move(callback));
    return *this;
}

Sequence& Sequence::OnKill(Callback callback)
{
    Tween::OnKill(std::move(callback));
    return *this;
}

Sequence& Sequence::SetUpdate(bool ignoreTimeScale)
{
    Tween::SetUpdate(ignoreTimeScale);
    return *this;
}

Sequence& Sequence::SetAutoKill(bool autoKill)
{
    Tween::SetAutoKill(autoKill);
    return *this;
}

} // namespace orbis
