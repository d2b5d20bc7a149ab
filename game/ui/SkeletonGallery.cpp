/*
 * Plays a looping gift box and a repeating round of one wave and two walks on a figure. Load finds
 * the scene by name in the build list and loads it by index. Start plays the gift, hooks a
 * completion listener onto the figure's animation state and begins the first round. The listener
 * recognises the end of a round by m_LastWalk, counts it and calls StartRound again, so the cycle
 * drives itself.
 */
#include "game/ui/SkeletonGallery.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/dress/SkeletonAnimController.h"

namespace vorta
{

void SkeletonGallery::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("GiftBox", GiftBox);
    fields.ReadRef("Walker", Walker);
}

bool SkeletonGallery::Load(orbis::Engine& engine)
{
    const std::vector<std::string>& list = engine.Scenes().GetBuildList();
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        if (list[i] == GALLERY_SCENE)
        {
            if (!engine.Scenes().LoadScene(static_cast<int>(i)))
            {
                orbis::Log::Error(std::string("SkeletonGallery: the scene '") + GALLERY_SCENE + "' could not be loaded");
                return false;
            }
            orbis::Log::Info("SkeletonGallery: the skeleton page is up");
            return true;
        }
    }
    orbis::Log::Error(std::string("SkeletonGallery: the scene build list has no scene named '") + GALLERY_SCENE + "'");
    return false;
}

void SkeletonGallery::Start()
{
    if (SkeletonAnimController* gift = GiftBox.Get())
    {
        gift->PlayAnimation(GIFT_ANIMATION, false, true);
    }
    orbis::SkeletonAnimation* walker = Walker.Get();
    if (walker == nullptr || walker->GetState() == nullptr)
    {
        orbis::Log::Error("SkeletonGallery: the figure has no skeleton; it stands still");
        return;
    }
    // The listener holds a Ref instead of this, so a completion reported after the page is gone
    // finds null and does nothing.
    orbis::Ref<SkeletonGallery> self(this);
    m_Listener = walker->GetState()->AddCompleteListener([self](orbis::TrackEntry& entry) {
        SkeletonGallery* page = self.Get();
        // Completions of the wave and the first walk arrive here too; comparing entry addresses
        // lets just the second walk start the next round.
        if (page != nullptr && page->m_LastWalk.get() == &entry)
        {
            ++page->m_Rounds;
            page->StartRound();
        }
    });
    StartRound();
}

void SkeletonGallery::StartRound()
{
    orbis::SkeletonAnimation* walker = Walker.Get();
    orbis::AnimationState* state = walker != nullptr ? walker->GetState() : nullptr;
    if (state == nullptr)
    {
        return;
    }
    state->SetAnimation(0, WAVE_ANIMATION, false);
    for (int i = 0; i < WALKS_PER_ROUND; ++i)
    {
        // Overwritten on each pass, so after the loop it holds the last walk in the queue.
        m_LastWalk = state->AddAnimation(0, WALK_ANIMATION, false);
    }
}

void SkeletonGallery::OnDestroy()
{
    orbis::SkeletonAnimation* walker = Walker.Get();
    // An id of 0 means Start added no listener, so there is nothing to take off.
    if (walker != nullptr && walker->GetState() != nullptr && m_Listener != 0)
    {
        walker->GetState()->RemoveCompleteListener(m_Listener);
    }
}

} // namespace vorta
