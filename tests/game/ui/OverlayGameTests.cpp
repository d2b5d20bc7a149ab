// The UI manager's overlay as the start scene builds it, in the whole game booted to the story screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/SceneFSMManager.h"
#include "game/res/AudioManager.h"
#include "game/res/ResourceManager.h"
#include "game/ui/AsideUI.h"
#include "game/ui/RollText.h"
#include "game/ui/SplashMaskUI.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/GameHarness.h"

namespace vorta::uitest
{

namespace
{
// True when the object carries a component registered under that type name.
bool HasComponentNamed(const orbis::SceneObject& object, const std::string& typeName)
{
    // Matches the registered name exactly, so a test can ask for a component by its name without
    // mentioning its class.
    for (const auto& component : object.GetAllComponents())
    {
        if (component->GetTypeName() == typeName)
        {
            return true;
        }
    }
    return false;
}

bool InStoryScreen()
{
    // Polled from the first frame on, when the manager may not be there yet, hence the null check.
    // A screen counts as reached when the transition stage is set, no change is running and the
    // current state is the story's.
    auto* fsm = SceneFSMManager::Instance();
    return fsm != nullptr && fsm->GetTransitionStage() && !fsm->IsChangingFSM() &&
           fsm->GetCurrentFSMName() == "FSM_Dress";
}
} // namespace

// Watches the first twenty frames of a starting game. Width, reported value and height are
// compared in each frame, so a bar that jumps back or is stretched in height is noticed where it
// happens.
TEST(OverlayGame, TheFirstTransitionGrowsTheLoadingBarsRectangle)
{
    orbis::testing::Harness game(e2e::GameOptions());
    ASSERT_TRUE(game.Booted());
    game.Tick();
    SplashMaskUI* mask = UIManager::Instance()->SplashMask.Get();
    ASSERT_NE(mask, nullptr);
    ASSERT_TRUE(mask->LaodingRoot->IsActiveSelf());
    // The width can be set just on a RectTransform. With a plain Transform the cast gives null and
    // the test stops at the assertion.
    auto* fill = dynamic_cast<orbis::RectTransform*>(&mask->LoadingSliderValue->GetTransform());
    ASSERT_NE(fill, nullptr);
    // Taken before the loop as the reference: growth may change the width and must leave the
    // height alone.
    const float height = fill->GetSize().y;
    EXPECT_GT(height, 0.0f);
    float last = 0.0f;
    for (int i = 0; i < 20; ++i)
    {
        game.Tick();
        EXPECT_FLOAT_EQ(fill->GetSize().x, mask->GetSliderWidth());
        EXPECT_GE(fill->GetSize().x, last) << "the bar only grows";
        EXPECT_FLOAT_EQ(fill->GetSize().y, height);
        last = fill->GetSize().x;
    }
    // The comparison in the loop also accepts a bar that stands still, so this one proves that it
    // has really moved.
    EXPECT_GT(last, SplashMaskUI::SLIDER_MIN_WIDTH);
}

TEST(OverlayGame, TheStartSceneBindsEveryOverlayWidgetAndTheServicesData)
{
    orbis::testing::Harness game(e2e::GameOptions());
    // The bindings are read once the story screen is reached, since the music and the scene data
    // depend on the services having started.
    ASSERT_TRUE(game.RunUntil(InStoryScreen, 10.0));
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui->UIManagerCanvas.Get(), nullptr);
    EXPECT_EQ(ui->UIManagerCanvas->GetSortingLayerName(), UIManager::OVERLAY_SORTING_LAYER);
    // The last name in the list is the layer drawn on top, and a layer added after it would cover
    // the overlay.
    EXPECT_EQ(orbis::SortingLayers::Names().back(), UIManager::OVERLAY_SORTING_LAYER) << "drawn over every layer";
    ASSERT_NE(ui->Aside.Get(), nullptr);
    EXPECT_NE(ui->Aside->Background.Get(), nullptr);
    EXPECT_NE(ui->Aside->Content.Get(), nullptr);
    // The aside fills the screen, so it has to be inactive until a narration or a mask asks for
    // it.
    EXPECT_FALSE(ui->Aside->GetSceneObject().IsActiveSelf());
    ASSERT_NE(ui->PopMessageBubble.Get(), nullptr);
    ASSERT_NE(ui->PopMessageText.Get(), nullptr);
    ASSERT_NE(ui->RollingText.Get(), nullptr);
    EXPECT_NE(ui->RollingText->ShowText.Get(), nullptr);
    ASSERT_NE(ui->GiftMetor.Get(), nullptr);
    EXPECT_TRUE(HasComponentNamed(*ui->GiftMetor, "GiftMetor"));
    ASSERT_EQ(ui->CurrencyMetors.size(), 6u);
    for (const auto& marker : ui->CurrencyMetors)
    {
        // An assertion and not an expectation, because the next checks dereference the marker.
        ASSERT_NE(marker.Get(), nullptr);
        EXPECT_TRUE(HasComponentNamed(*marker, "CurrencyMetor")) << marker->GetName();
        EXPECT_NE(marker->GetComponent<orbis::UIImage>(), nullptr) << marker->GetName();
    }

    // The consumable icons come with the resource service's scene data; the booster marker shows them.
    orbis::SceneObject* hint = ui->GetInventoryMetor(InventoryItemType::Hint);
    // Asking for the marker also puts the booster's picture on it, so the sprite checks below have
    // to come after this call.
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(hint->GetComponent<orbis::UIImage>()->GetSprite(), nullptr);
    EXPECT_EQ(hint->GetComponent<orbis::UIImage>()->GetSprite()->GetName(), "Button_Tile_Hint");
    for (const char* icon : {"Icon_Coin", "Icon_Gem", "Icon_Life", "GemReward", "Icon_FullLife", "Icon_Revive",
                             "Button_Tile_Undo", "Button_Tile_Shuffle"})
    {
        EXPECT_NE(ResourceManager::Instance()->LoadSpriteByName(icon), nullptr) << icon;
    }

    // The audio table: every effect and both tracks with a clip; the story music plays.
    AudioManager* audio = AudioManager::Instance();
    // The loop casts plain numbers to the enum, so the sound names must run from 0 without gaps up
    // to the count. A name added without a table row fails here with its number.
    for (int i = 0; i < AUDIO_DEFINE_COUNT; ++i)
    {
        const CustomAudio* entry = audio->FindSound(static_cast<AudioDefine>(i));
        ASSERT_NE(entry, nullptr) << i;
        EXPECT_NE(entry->clip, nullptr) << AudioDefineToName(entry->audioType);
    }
    ASSERT_NE(audio->MusicAudio.Get(), nullptr);
    // Compares the clip that is set with the story track's table entry, which shows that entering
    // this screen chose the track.
    EXPECT_EQ(audio->MusicAudio->GetClip(), audio->FindMusic(MusicDefine::Drama)->clip);
    EXPECT_TRUE(audio->MusicAudio->GetLoop());
    // Placed last so that the log covers the start and the checks above.
    EXPECT_FALSE(game.Log().Contains("Unknown component"));
}

TEST(OverlayGame, ANoteInTheGameFitsItsBubbleAndGoesAfterOneAndAHalfSeconds)
{
    // A returning player: the story screen's main view is up (news lines run only over it, not the opening).
    orbis::testing::Harness game(e2e::ReturningPlayerOptions());
    ASSERT_TRUE(game.RunUntil(InStoryScreen, 10.0));
    UIManager* ui = UIManager::Instance();
    ui->PopMessage("Not enough lives");
    // The sizes are read some frames after the call, when the layout has had time to follow the
    // new text.
    game.Tick(3);
    orbis::UIImage* bubble = ui->PopMessageBubble.Get();
    EXPECT_TRUE(bubble->GetSceneObject().IsActiveInHierarchy());
    const orbis::Vec2 text = ui->PopMessageText->GetRectTransform()->GetSize();
    // An empty or unmeasured text would also satisfy the padding check below, so its width is
    // bounded first.
    EXPECT_GT(text.x, 200.0f);
    EXPECT_FLOAT_EQ(bubble->GetRectTransform()->GetSize().x, text.x + 40.0f);
    // One second at full strength and half a second of fading make 1.5, and 1.6 lies just past the
    // end.
    game.RunFor(1.6);
    EXPECT_FALSE(bubble->GetSceneObject().IsActiveSelf());

    // The news line scrolls over the screen and empties once its text has gone by.
    ui->ShowRollingText("League news: Mia climbs to third place");
    RollText* news = ui->RollingText.Get();
    // The position is taken right after the call, so the distance below is measured from the
    // line's own start and does not depend on the screen width.
    const float start = news->GetCurrentPosX();
    game.RunFor(1.0);
    EXPECT_LT(news->GetCurrentPosX(), start - 200.0f);
    // The news component switches itself off when its text has left the screen, and that is the
    // signal awaited here.
    ASSERT_TRUE(game.RunUntil([news] { return !news->IsEnabled(); }, 30.0));
    EXPECT_EQ(news->ShowText->GetText(), "");
}

} // namespace vorta::uitest
