// The gallery's second page, the game's UI kit, loaded as `vortamatch --gallery-page 2` loads it.
#include <gtest/gtest.h>

#include "engine/assets/BundleSpriteSource.h"
#include "engine/input/PointerEventData.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/Constants.h"
#include "game/app/GameBoot.h"
#include "game/app/SingletonRegistry.h"
#include "game/ui/ImageNumber.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/RollText.h"
#include "game/ui/UIGallery.h"

namespace vorta::uitest
{

namespace
{
// The boot callback starts from reset singletons, then registers the game's components and
// installs the bundle as the sprite source before the page is loaded. The order matters because
// the page is made of those components and its number pictures come from that bundle.
orbis::testing::HarnessOptions GalleryOptions()
{
    orbis::testing::HarnessOptions options;
    options.Boot = [](orbis::Engine& engine) {
        SingletonRegistry::ResetAllForTests();
        GameBoot::RegisterComponents();
        orbis::BundleSpriteSource::Install(Constants::AssetsBundlePath());
        return UIGallery::Load(engine);
    };
    return options;
}
} // namespace

TEST(UIGalleryPage, EveryPieceIsAliveAndTheButtonsWriteTheNote)
{
    orbis::testing::Harness page(GalleryOptions());
    ASSERT_TRUE(page.Booted());
    page.Tick(2);
    // The whole log so far is checked before any button is pressed, so a warning or error raised
    // while loading or in the first two frames fails the test. The rfind call with position 0 is a
    // starts-with test.
    for (const orbis::LogMessage& message : page.Log().Messages())
    {
        // The machine may have no sound card; the device's fallback warning is not the page's.
        if (message.Text.rfind("Audio:", 0) != 0)
        {
            EXPECT_EQ(message.Level, orbis::LogLevel::Info) << message.Text;
        }
    }
    auto* gallery = page.Find<UIGallery>();
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->Buttons.size(), 6u);
    // The loop below indexes both lists with one counter, so unequal lengths have to stop the test
    // here.
    ASSERT_EQ(gallery->Numbers.size(), gallery->NumberValues.size());
    for (std::size_t i = 0; i < gallery->Numbers.size(); ++i)
    {
        ASSERT_NE(gallery->Numbers[i].Get(), nullptr);
        EXPECT_EQ(gallery->Numbers[i]->GetNumber(), gallery->NumberValues[i]);
        for (const auto& digit : gallery->Numbers[i]->GetDigitObjects())
        {
            EXPECT_NE(digit->GetComponent<orbis::UIImage>()->GetSprite(), nullptr) << "digit pictures come from the bundle";
        }
    }
    ASSERT_NE(gallery->Locked.Get(), nullptr);
    EXPECT_TRUE(gallery->Locked->IsGrey());
    ASSERT_NE(gallery->NewsLine.Get(), nullptr);
    EXPECT_TRUE(gallery->NewsLine->IsEnabled()) << "the news line scrolls";

    ReactiveButton* play = page.Find<ReactiveButton>("Canvas/Buttons/Play");
    ASSERT_NE(play, nullptr);
    // The handlers are called directly, in the order a real press gives them: down, up, click. No
    // frame passes between the press and the scale check, so the button has to shrink within
    // OnPointerDown itself.
    play->OnPointerDown(orbis::PointerEventData{});
    EXPECT_LT(play->GetTransform().GetLocalScale().x, 1.0f);
    play->OnPointerUp(orbis::PointerEventData{});
    play->OnPointerClick(orbis::PointerEventData{});
    EXPECT_EQ(gallery->Note->GetText(), UIGallery::NoteFor("Play"));
    EXPECT_TRUE(page.Log().Contains("UIGallery: button 'Play' clicked"));
}

} // namespace vorta::uitest
