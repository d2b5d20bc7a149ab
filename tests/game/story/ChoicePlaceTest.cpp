// The choice buttons of a talk sit clear of the speaker's face on every screen shape: where the block of
// choices goes beside a face, and the buttons a player sees over Mina and over a drawn portrait.
#include <cstdlib>
#include <string>

#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/story/RoleChatPanel.h"
#include "game/ui/ReactiveButton.h"
#include "tests/e2e/PanelScreen.h"
#include "tests/game/story/StoryTestSupport.h"

namespace vorta::storytest
{
namespace
{

// Where a block of choices goes between a floor and a ceiling beside a face.
struct Place
{
    const char* Name;
    // The height before scaling; the block takes up Height * Scale on screen.
    float Height;
    // An empty rectangle stands for no face. Only y and height vary between the cases, since the
    // placing tested here is vertical.
    orbis::Rect Face;
    float CentreY;
    float Scale;
};

// GoogleTest finds this through the type of its argument, so it has to stay in the namespace of
// Place.
void PrintTo(const Place& c, std::ostream* os) { *os << c.Name; }

class ChoicePlacing : public ::testing::TestWithParam<Place>
{
};

// Floor 700, ceiling 2000: the band for the choices runs from 740 to 1960.
constexpr float FLOOR = 700.0f;
constexpr float CEILING = 2000.0f;

TEST_P(ChoicePlacing, TheBlockGoesBelowTheFaceWhenItFitsElseAboveElseShrunkInTheLargerBand)
{
    const Place& c = GetParam();
    const RoleChatPanel::ChoicePlace place = RoleChatPanel::PlaceChoices(c.Height, FLOOR, CEILING, c.Face);
    EXPECT_FLOAT_EQ(place.CentreY, c.CentreY);
    EXPECT_FLOAT_EQ(place.Scale, c.Scale);
    // Rebuilds the block's extent from its centre and scaled height. For 800 at 0.65 around 1700
    // that is 520 high, from 1440 to 1960.
    const orbis::Rect block{0.0f, place.CentreY - c.Height * place.Scale * 0.5f, 1.0f, c.Height * place.Scale};
    EXPECT_GE(block.y, FLOOR);
    EXPECT_LE(block.YMax(), CEILING);
    // The overlap check applies only when there is a face and the scale is above 0.6; the floor
    // and ceiling checks hold in every case.
    if (c.Face.height > 0.0f && place.Scale > 0.6f)
    {
        EXPECT_TRUE(block.YMax() <= c.Face.y || block.y >= c.Face.YMax()) << "the block covers the face";
    }
}

// The expected values follow from the band and a gap of 40 beside the face. A face from 1000 to
// 1300 leaves 740 to 960 below, too little for 400, so the block starts at 1340 and centres at
// 1540. A face from 1100 to 1400 leaves 320 below and 520 above, so 800 shrinks to 520 / 800 =
// 0.65 in the upper part.
INSTANTIATE_TEST_SUITE_P(
    Story, ChoicePlacing,
    ::testing::Values(Place{"NoFaceCentresInTheBand", 400.0f, {}, 1350.0f, 1.0f},
                      Place{"RoomBelowTheFace", 400.0f, {0, 1400, 10, 300}, 940.0f, 1.0f},
                      Place{"RoomOnlyAboveTheFace", 400.0f, {0, 1000, 10, 300}, 1540.0f, 1.0f},
                      Place{"NoRoomShrinksInTheLargerBand", 800.0f, {0, 1100, 10, 300}, 1700.0f, 0.65f},
                      Place{"AFaceOutsideTheBandIsNoMatter", 400.0f, {0, 2100, 10, 300}, 1350.0f, 1.0f},
                      Place{"ATallBlockWithNoFaceShrinksToTheBand", 1464.0f, {}, 1350.0f, 1220.0f / 1464.0f}),
    [](const ::testing::TestParamInfo<Place>& info) { return std::string(info.param.Name); });

// A quest of two choice lines: Mina (the dressed character, on the right) asks, then Corala (a drawn
// portrait, on the left) asks.
StoryTables ChoiceTables()
{
    // NextTalkID and Options run in parallel, split at each bar. All of Mina's options lead to
    // Corala, so the test reaches the second line whichever it taps.
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "") + "]";
    t.Quests = R"([{"QuestID": "Q", "ChapterID": 1, "Cost": 0, "StartAction": "Talk"}])";
    t.Actions = R"([{"ActionID": "Talk", "ActionType": "Talk_RoleChat", "Params": "Mina", "NextAction": ""}])";
    t.Talks = R"([
        {"TalkID": "Mina", "RoleID": "Story_Name_Mina", "RoleImage": "avatar_dynamic", "IsLeft": false, "BoardForm": 21,
         "Content": "Story_C1Q7_Open_03", "NextTalkID": "Corala|Corala|Corala",
         "Options": "Story_C1Q7_Open_03_Opt1|Story_C1Q7_Open_03_Opt2|Story_C1Q7_Open_03_Opt3"},
        {"TalkID": "Corala", "RoleID": "actor_Corala", "RoleImage": "Corala_Happy", "IsLeft": true, "BoardForm": 20,
         "Content": "Story_C1Q1_Arrive_04", "NextTalkID": "End|End",
         "Options": "Story_C1Q1_Arrive_04_Opt1|Story_C1Q1_Arrive_04_Opt2"},
        {"TalkID": "End", "Content": "Story_C1Q1_Arrive_10"}])";
    return t;
}

class ChoiceScreens : public StoryTest, public ::testing::WithParamInterface<e2e::PanelScreen>
{
protected:
    // Boots with harness options made for the screen under test. The overrides come before the
    // harness is created, so that the game loads these tables and not its own.
    void BootOnScreen()
    {
        const StoryTables tables = ChoiceTables();
        orbis::Resources::SetOverride("Config/ChapterConfig", tables.Chapters);
        orbis::Resources::SetOverride("Config/QuestConfig", tables.Quests);
        orbis::Resources::SetOverride("Config/DramaActionConfig", tables.Actions);
        orbis::Resources::SetOverride("Config/TalkConfig", tables.Talks);
        orbis::testing::HarnessOptions options = e2e::OnPanelScreen(GetParam(), e2e::GameOptions());
        m_Game = std::make_unique<orbis::testing::Harness>(options);
        ASSERT_TRUE(m_Game->Booted());
        ASSERT_TRUE(m_Game->RunUntil([] { return Loaded(); }, 10.0));
        Player().SetDailyWindowJumped(false);
    }

    // The face of the talker on show, in world space, from its picture's corners (the same fractions of
    // the picture the art draws its faces at).
    orbis::Rect FaceOf(const orbis::Graphic& picture, const orbis::Rect& part)
    {
        orbis::Vec3 corners[4];
        picture.GetRectTransform()->GetWorldCorners(corners);
        // Corners 0 and 2 lie opposite each other, which gives the size directly for a picture
        // that is not rotated. For a picture 400 wide starting at x = 100, a part with x 0.25 and
        // width 0.5 starts at 200 and is 200 wide.
        const float w = corners[2].x - corners[0].x;
        const float h = corners[2].y - corners[0].y;
        return {corners[0].x + w * part.x, corners[0].y + h * part.y, w * part.width, h * part.height};
    }

    void ExpectChoicesClearOf(const orbis::Rect& face, const std::string& who)
    {
        auto* panel = Game().Find<RoleChatPanel>(ROLE_CHAT);
        // Without this an empty list would skip the loop and pass with nothing compared.
        ASSERT_FALSE(panel->GetChooseButtons().empty()) << who;
        for (const auto& button : panel->GetChooseButtons())
        {
            orbis::Vec3 corners[4];
            static_cast<orbis::RectTransform&>(button->GetTransform()).GetWorldCorners(corners);
            const orbis::Rect rect{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
            EXPECT_FALSE(rect.Overlaps(face)) << "a choice covers " << who << "'s face";
        }
    }
};

// Goes through both kinds of talker in one quest, each measured against its own face rectangle.
TEST_P(ChoiceScreens, TheChoicesLeaveTheSpeakersFaceClear)
{
    BootOnScreen();
    ASSERT_TRUE(Start("Q"));
    ASSERT_TRUE(WaitForLine(ROLE_CHAT));
    Game().RunFor(0.5);
    auto* panel = Game().Find<RoleChatPanel>(ROLE_CHAT);
    ASSERT_EQ(LineOn(ROLE_CHAT), "Mina");
    // The dressed character is shown through a raw image and the drawn portrait below through a
    // plain one, so each line reads a different picture.
    ASSERT_TRUE(panel->RightTalkerRawImage->IsEnabled());
    ExpectChoicesClearOf(FaceOf(*panel->RightTalkerRawImage.Get(), RoleChatPanel::AVATAR_FACE), "Mina");
    e2e::TakePanelPicture(Game(), GetParam(), "choices_mina");
    ASSERT_TRUE(Game().Tap(std::string(ROLE_CHAT) + "/ChooseRoot/Choose0"));
    // The panel stays the same from one line to the next, so the wait is for the new ID and for
    // input to be open.
    ASSERT_TRUE(Game().RunUntil([&] { return LineOn(ROLE_CHAT) == "Corala" && UIManager::IsUIClickable; }, 5.0));
    Game().RunFor(0.5);
    ASSERT_TRUE(panel->LeftTalkerImage->IsEnabled());
    ExpectChoicesClearOf(FaceOf(*panel->LeftTalkerImage.Get(), RoleChatPanel::PORTRAIT_FACE), "Corala");
    e2e::TakePanelPicture(Game(), GetParam(), "choices_corala");
}

// Runs from a narrow portrait screen to a landscape one, since the room beside a face changes with
// the shape.
INSTANTIATE_TEST_SUITE_P(Screens, ChoiceScreens,
                         ::testing::Values(e2e::PanelScreen{500, 1280, "English"}, e2e::PanelScreen{576, 1280, "English"},
                                           e2e::PanelScreen{720, 1280, "Chinese"}, e2e::PanelScreen{960, 1280, "English"},
                                           e2e::PanelScreen{1280, 720, "Chinese"}),
                         e2e::PanelScreenName);

} // namespace
} // namespace vorta::storytest
