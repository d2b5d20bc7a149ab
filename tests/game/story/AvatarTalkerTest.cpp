// The dressed character as a talker: the avatar camera draws her only while a chat line shows her, and the
// first frame of that line already shows her as she is dressed now.
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture.h"
#include "engine/testing/Screenshot.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/story/RoleChatPanel.h"
#include "tests/game/story/StoryTestSupport.h"

namespace vorta::storytest
{
namespace
{

// A colour nothing in the game draws: paint left in the avatar's texture shows that no pass drew over it.
constexpr orbis::Rgba8 PAINT{255, 0, 255, 255};
constexpr int MAX_FRAMES_TO_THE_LINE = 600;
// Pixels of the dressed character in her 720 x 1280 texture, at the least (she fills a good part of it).
constexpr int CHARACTER_PIXELS = 20000;

// Chapter 1 with one free quest whose talk is one line of the dressed character, on the left.
StoryTables AvatarLine()
{
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "") + "]";
    t.Quests = R"([{"QuestID": "Q", "ChapterID": 1, "Cost": 0, "StartAction": "Talk"}])";
    t.Actions = R"([{"ActionID": "Talk", "ActionType": "Talk_RoleChat", "Params": "T1", "NextAction": ""}])";
    t.Talks = R"([{"TalkID": "T1", "RoleImage": "avatar_dynamic", "IsLeft": true, "BoardForm": 21,
                   "Content": "Story_C1Q1_Arrive_09", "NextTalkID": ""}])";
    return t;
}

class AvatarTalker : public StoryTest
{
protected:
    orbis::RenderDevice& Device() { return orbis::RenderModule::Instance()->GetDevice(); }
    // The avatar camera's texture read back.
    orbis::Image AvatarPixels(orbis::Texture& avatar)
    {
        orbis::Image pixels;
        EXPECT_TRUE(Device().SetTarget(&avatar));
        EXPECT_TRUE(Device().ReadPixels(pixels));
        Device().SetTarget(nullptr);
        return pixels;
    }
    // Fills the texture with the paint.
    void Paint(orbis::Texture& avatar)
    {
        ASSERT_TRUE(Device().SetTarget(&avatar));
        Device().Clear(orbis::Color{1, 0, 1, 1});
        Device().SetTarget(nullptr);
    }
    static int Count(const orbis::Image& image, bool (*what)(orbis::Rgba8))
    {
        int n = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                n += what(image.At(x, y)) ? 1 : 0;
        return n;
    }
    static bool Painted(orbis::Rgba8 p) { return p == PAINT; }
    static bool Drawn(orbis::Rgba8 p) { return p.a > 200 && p != PAINT; }
};

TEST_F(AvatarTalker, TheStoryScreenDrawsNoAvatarPassAndTheFirstFrameOfHerLineShowsHer)
{
    Boot(AvatarLine(), {}, true);
    ASSERT_TRUE(WaitForMainScreen());
    // The character's body and pieces load in the first frames of the scene.
    Game().RunFor(1.0);
    const std::shared_ptr<orbis::Texture> avatar = orbis::Camera::FindTargetTexture(RoleChatPanel::AVATAR_TEXTURE);
    ASSERT_NE(avatar, nullptr);

    // The plain story screen: nothing shows the texture, so nothing draws into it.
    Paint(*avatar);
    Game().Tick(3);
    const orbis::Image idle = AvatarPixels(*avatar);
    EXPECT_EQ(Count(idle, Painted), idle.Width() * idle.Height()) << "an avatar pass drew on the plain story screen";

    // Her line: frame by frame until the talker picture is on, then that very frame is read.
    ASSERT_TRUE(Start("Q"));
    // The panel is made from its template when the line first needs it.
    RoleChatPanel* panel = nullptr;
    const auto talkerShown = [&] {
        panel = Game().Find<RoleChatPanel>(ROLE_CHAT);
        const orbis::RawImage* talker = panel != nullptr ? panel->LeftTalkerRawImage.Get() : nullptr;
        return talker != nullptr && talker->IsActiveAndEnabled();
    };
    int frames = 0;
    while (!talkerShown() && frames++ < MAX_FRAMES_TO_THE_LINE)
    {
        Game().Tick();
    }
    ASSERT_TRUE(talkerShown()) << "the line did not show the character";
    EXPECT_EQ(panel->LeftTalkerRawImage->GetTexture(), avatar);
    const orbis::Image first = AvatarPixels(*avatar);
    EXPECT_EQ(Count(first, Painted), 0) << "the first frame of the line showed an old texture";
    EXPECT_GT(Count(first, Drawn), CHARACTER_PIXELS) << "the first frame of the line showed no character";
    // On screen, the talker picture's middle shows her, not the paint.
    const auto point = Game().ScreenPointOf(panel->LeftTalkerRawImage->GetSceneObject());
    ASSERT_TRUE(point.has_value());
    const auto frame = orbis::testing::Screenshot::Capture();
    ASSERT_TRUE(frame.has_value());
    const orbis::Rgba8 middle =
        frame->At(static_cast<int>(point->x), frame->Height() - 1 - static_cast<int>(point->y));
    EXPECT_NE(middle, PAINT);

    // While the line is up she is drawn every frame (she blinks); once it is over, no longer.
    ASSERT_TRUE(WaitForLine(ROLE_CHAT));
    Paint(*avatar);
    Game().Tick();
    EXPECT_EQ(Count(AvatarPixels(*avatar), Painted), 0);
    TapToGoOn(ROLE_CHAT);
    ASSERT_TRUE(WaitForMainScreen());
    Game().Tick();
    Paint(*avatar);
    Game().Tick(3);
    const orbis::Image after = AvatarPixels(*avatar);
    EXPECT_EQ(Count(after, Painted), after.Width() * after.Height()) << "the avatar pass went on after the line";
}

} // namespace
} // namespace vorta::storytest
