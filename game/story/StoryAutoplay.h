// The story played as a player would: the quest list when a quest is affordable, every talk tapped through,
// options and ornaments chosen at random from the game's seed, the chapter reward tapped away.
#pragma once

#include <functional>

namespace orbis
{
class SceneObject;
} // namespace orbis

namespace vorta
{

// A helper of the autoplay driver (MatchAutoplay), which owns the pace and the taps. Each Step makes at most
// one tap through tapObject and says whether it did; the driver plays a level when the story has nothing to
// do.
class StoryAutoplay final
{
public:
    // Taps the middle of an active object; false when it is not on screen.
    using TapObject = std::function<bool(const orbis::SceneObject*)>;

    // Seconds an ornament choice is left to slide in and frame the character before the first tap.
    static constexpr double SETTLE_SECONDS = 1.2;

    // Stops once the story has reached chapter chapters + 1 (or its end); 0 plays on for ever.
    explicit StoryAutoplay(int chapters) : m_Chapters(chapters) {}

    // A tap on whatever of the story waits for the player: the reward panel, a talk, the ornament panels,
    // the quest list, or the task button when a quest is affordable. False when the story waits for nothing
    // the player could give (the driver then plays the next level).
    bool Step(const TapObject& tapObject);
    // The story chapter has a quest the coins pay for.
    static bool HasAffordableQuest();
    // The story has reached the chapter to stop at, or its end, and rests on the story screen.
    bool IsDone() const;

private:
    bool StepTalk(const TapObject& tapObject);
    bool StepOrnaments(const TapObject& tapObject);
    bool StepTaskPanel(const TapObject& tapObject);

    int m_Chapters = 0;
    // Game time the open ornament choice was first seen (negative: none open).
    double m_ChangeSeenAt = -1.0;
};

} // namespace vorta
