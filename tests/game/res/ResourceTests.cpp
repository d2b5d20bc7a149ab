/*
 * Builds real bundles on disk for each test, drives the two resource managers against them, and
 * checks what ends up cached, logged and handed to callbacks. The bundle tests mostly initialize
 * the managers themselves, start a loader routine, run frames until it ends, then compare the
 * recorded callback result, the Perm and All caches and the count of opened files. The sprite list
 * tests use no bundles and fill the lists of the resource manager directly. The managers are
 * singletons that the base fixture resets around each test, so nothing set here carries over.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/res/AssetBundleManager.h"
#include "game/res/ResourceManager.h"
#include "tests/game/res/ServiceTestSupport.h"

namespace vorta::servicetest
{

namespace
{
const char* PANEL_PREFAB = R"({ "name": "WinPanel", "components": [ { "type": "RectTransform" } ] })";

// The rect covers the whole texture, so the sprite's pixel size equals width by height. The tests
// rely on this to tell apart sprites that share a name.
std::shared_ptr<orbis::Sprite> MakeSprite(const std::string& name, int width, int height)
{
    auto texture = orbis::Texture::FromImage(orbis::Image(width, height, {255, 255, 255, 255}), name);
    return std::make_shared<orbis::Sprite>(texture, orbis::Rect{0.0f, 0.0f, static_cast<float>(width),
                                                                static_cast<float>(height)},
                                           orbis::Vec2{0.5f, 0.5f}, orbis::Sprite::DEFAULT_PIXELS_PER_UNIT,
                                           orbis::SpriteBorder{}, name);
}

// The bundles a run starts with: the three kept ones and the two panel bundles.
class ResourceTest : public ServiceTest
{
protected:
    // Leaves the managers uninitialized on purpose: a test can still remove a bundle, or look at
    // the state before Initialize, and then start them itself.
    void SetUp() override
    {
        // Must come first, because it empties the test's folders and sets the bundle root that
        // BuildBundle writes into.
        ServiceTest::SetUp();
        BuildBundle("fonts", {{"FontInfo.txt", "Noto Sans"}});
        BuildBundle("prefab_avatar_doll", {{"Doll_Body.prefab.json", R"({ "name": "Doll_Body" })"}});
        BuildBundle("atlas/sundry", {{"Icon_Coin.svg", Svg(64, 48)}, {"Button_Tile_Hint.svg", Svg(32, 32)}});
        BuildBundle("prefab_ui_tile", {{"WinPanel.prefab.json", PANEL_PREFAB}});
        BuildBundle("prefab_ui_drama", {{"LifePanel.prefab.json", R"({ "name": "LifePanel" })"}});
        BuildBundle("background/bg_park", {{"BG_Park.svg", Svg(20, 10)}});
        // Holds a text file only, so an image load opens the bundle but finds no sprite in it.
        BuildBundle("background/bg_empty", {{"Notes.txt", "no pictures here"}});
    }

    ResourceManager& Resources()
    {
        ResourceManager* resources = ResourceManager::Instance();
        // EXPECT rather than ASSERT, since a fatal assertion returns from the function without a
        // value and so needs a void one.
        EXPECT_NE(resources, nullptr);
        return *resources;
    }
    AssetBundleManager& Bundles() { return *AssetBundleManager::Instance(); }

    // Loads a panel template to the end and tells whether the callback ran, with what.
    struct PrefabResult
    {
        // Kept apart from the prefab so that a callback with null (Called true, Prefab empty)
        // differs from no callback at all (Called false).
        bool Called = false;
        std::shared_ptr<const orbis::PrefabAsset> Prefab;
    };
    PrefabResult LoadPanel(const std::string& name, UIDefine::UIType type)
    {
        // The callback holds its own share of the result, so a load that outlasts the frame limit
        // and this function would still write to live memory.
        auto result = std::make_shared<PrefabResult>();
        orbis::Routine load = Resources().LoadUIPrefab_Co(name, type, [result](auto prefab) {
            result->Called = true;
            result->Prefab = std::move(prefab);
        });
        EXPECT_TRUE(RunToEnd(load));
        return *result;
    }
    struct SpritesResult
    {
        bool Called = false;
        std::vector<std::shared_ptr<orbis::Sprite>> Sprites;
    };
    // Works like LoadPanel. The flag selects the folder: "sundry" with true is read from
    // atlas/sundry, "BG_Park" with false from background/bg_park.
    SpritesResult LoadImage(const std::string& name, bool isAtlas)
    {
        auto result = std::make_shared<SpritesResult>();
        orbis::Routine load = Resources().LoadImage_Co(name, isAtlas, [result](auto sprites) {
            result->Called = true;
            result->Sprites = std::move(sprites);
        });
        EXPECT_TRUE(RunToEnd(load));
        return *result;
    }
};
} // namespace

TEST_F(ResourceTest, TheKeptBundlesOpenAtStartIntoPermAndNeverLandInAll)
{
    Resources().Initialize();
    EXPECT_TRUE(Bundles().IsInitialized());
    EXPECT_TRUE(Resources().IsInitialized());
    // Of the seven bundles built in SetUp, only fonts, prefab_avatar_doll and atlas/sundry are
    // opened at start.
    EXPECT_EQ(Bundles().CachedCount(AssetBundleCacheType::Perm), 3u);
    EXPECT_TRUE(Bundles().IsCached(AssetBundleCacheType::Perm, BundlePath("fonts")));
    EXPECT_TRUE(Bundles().IsCached(AssetBundleCacheType::Perm, BundlePath("prefab_avatar_doll")));
    EXPECT_TRUE(Bundles().IsCached(AssetBundleCacheType::Perm, BundlePath("atlas/sundry")));
    // Taken after Initialize, so later comparisons count only files opened from here on.
    const int opened = Bundles().GetOpenedFileCount();

    // Using them, also through the loaders, finds them in Perm without opening a file again.
    EXPECT_NE(Bundles().FindAssetBundle(BundlePath("atlas/sundry")), nullptr);
    // One sprite for each of the two SVG files in the bundle: 64x48 and 32x32.
    EXPECT_EQ(LoadImage("sundry", true).Sprites.size(), 2u);
    bool dollCalled = false;
    // Turns true only for a callback that brings a prefab; a callback with null leaves it false.
    orbis::Routine doll = Resources().LoadDoll_Co("Doll_Body", [&](auto prefab) { dollCalled = prefab != nullptr; });
    ASSERT_TRUE(RunToEnd(doll));
    EXPECT_TRUE(dollCalled);
    EXPECT_EQ(Bundles().CachedCount(AssetBundleCacheType::All), 0u);
    EXPECT_EQ(Bundles().GetOpenedFileCount(), opened);

    // Asking to keep a bundle that is kept already opens nothing either.
    Bundles().LoadAssetBundleToCache(BundlePath("fonts"), AssetBundleCacheType::Perm);
    EXPECT_EQ(Bundles().GetOpenedFileCount(), opened);
}

TEST_F(ResourceTest, AMissingKeptBundleIsSkippedSilently)
{
    // Has to happen before Initialize, which is where the kept bundles are opened. One of three is
    // gone, so two remain in Perm.
    std::filesystem::remove(BundlePath("fonts"));
    Resources().Initialize();
    EXPECT_EQ(Bundles().CachedCount(AssetBundleCacheType::Perm), 2u);
    EXPECT_FALSE(Log().Contains("Can not find bundle !"));
}

TEST_F(ResourceTest, ATemplateAskedForTwiceOpensItsBundleOnce)
{
    Resources().Initialize();
    const int opened = Bundles().GetOpenedFileCount();
    // LoadPanel runs each load to its end, so the second request starts when the bundle is already
    // in the cache; the two loads do not overlap.
    const PrefabResult first = LoadPanel("WinPanel", UIDefine::UIType::TileGame);
    const PrefabResult second = LoadPanel("WinPanel", UIDefine::UIType::TileGame);
    ASSERT_TRUE(first.Prefab);
    ASSERT_TRUE(second.Prefab);
    EXPECT_EQ(first.Prefab->GetName(), "WinPanel");
    // Two loads, one more opened file: the second is served from All.
    EXPECT_EQ(Bundles().GetOpenedFileCount(), opened + 1);
    EXPECT_TRUE(Bundles().IsCached(AssetBundleCacheType::All, BundlePath("prefab_ui_tile")));
    EXPECT_EQ(Bundles().CachedCount(AssetBundleCacheType::All), 1u);
}

TEST_F(ResourceTest, NamesAreLowerCasedToFindTheirBundleAndAsset)
{
    Resources().Initialize();
    // The panel bundle of the match screens, the template under its lower-cased name.
    EXPECT_EQ(ResourceManager::UIBundlePath(UIDefine::UIType::TileGame), Constants::AssetsBundlePath() + "/prefab_ui_tile");
    EXPECT_EQ(ResourceManager::UIBundlePath(UIDefine::UIType::CheerGame), Constants::AssetsBundlePath() + "/prefab_ui_drama");
    const PrefabResult win = LoadPanel("WINPANEL", UIDefine::UIType::TileGame);
    ASSERT_TRUE(win.Prefab);
    EXPECT_EQ(win.Prefab->GetBundlePath(), BundlePath("prefab_ui_tile"));
    // Bundle files have lower-case names: a background asked for in capitals is found all the same.
    const SpritesResult park = LoadImage("BG_Park", false);
    ASSERT_EQ(park.Sprites.size(), 1u);
    // Lower-casing serves the look-up only; the sprite keeps the spelling of its file,
    // BG_Park.svg.
    EXPECT_EQ(park.Sprites[0]->GetName(), "BG_Park");
    EXPECT_TRUE(Bundles().IsCached(AssetBundleCacheType::All, BundlePath("background/bg_park")));
}

TEST_F(ResourceTest, AnUnknownUITypeFindsNoBundleAndNeverCallsBack)
{
    Resources().Initialize();
    // LoadPanel also expects the routine to end, so a missing bundle finishes the load normally
    // and just skips the callback. Code waiting for the callback alone would never hear of it.
    const PrefabResult result = LoadPanel("WinPanel", static_cast<UIDefine::UIType>(7));
    EXPECT_FALSE(result.Called);
    EXPECT_TRUE(Log().Contains("Can not find bundle !"));
}

TEST_F(ResourceTest, LoadFailuresAreLoggedAndCalledBackWithNone)
{
    Resources().Initialize();
    // Missing from its bundle.
    const PrefabResult missing = LoadPanel("NoSuchPanel", UIDefine::UIType::TileGame);
    EXPECT_TRUE(missing.Called);
    EXPECT_FALSE(missing.Prefab);
    // The message carries the lower-cased name that was looked up, not the spelling passed in.
    EXPECT_TRUE(Log().Contains("GetAsset() failed，nosuchpanel"));

    // An empty name is reported before anything is opened.
    bool emptyCalled = false;
    // Goes straight to the bundle manager, because LoadUIPrefab_Co refuses an empty name earlier
    // and does not call back.
    orbis::Routine empty = Bundles().GetPrefabAsset_Co(BundlePath("prefab_ui_tile"), "", [&](auto prefab) {
        emptyCalled = true;
        EXPECT_FALSE(prefab);
    });
    EXPECT_TRUE(empty.IsDone()) << "answered in the first step";
    EXPECT_TRUE(emptyCalled);
    EXPECT_TRUE(Log().Contains("GetAsset()时，传入的asset参数为空"));

    // A bundle without pictures delivers an empty list; a missing one never calls back.
    const SpritesResult none = LoadImage("bg_empty", false);
    EXPECT_TRUE(none.Called);
    EXPECT_TRUE(none.Sprites.empty());
    const SpritesResult absent = LoadImage("bg_nowhere", false);
    EXPECT_FALSE(absent.Called);
}

TEST_F(ResourceTest, NamesFromDataThatCouldLeaveTheBundleFolderAreRefused)
{
    Resources().Initialize();
    const int opened = Bundles().GetOpenedFileCount();
    // The names cover a climb to the parent, a climb after a subfolder, a backslash, a bare ".."
    // and the empty name.
    for (const std::string name : {"../prefab_ui_tile", "atlas/../../secret", "a\\b", "..", ""})
    {
        // Cleared for each name, so a "Refused" line left by the previous one cannot satisfy the
        // check.
        Log().Clear();
        EXPECT_FALSE(LoadPanel(name, UIDefine::UIType::TileGame).Called) << name;
        EXPECT_FALSE(LoadImage(name, false).Called) << name;
        EXPECT_TRUE(Log().Contains("Refused")) << name;
    }
    bool dollCalled = false;
    orbis::Routine doll = Resources().LoadDoll_Co("../fonts", [&](auto) { dollCalled = true; });
    ASSERT_TRUE(RunToEnd(doll));
    EXPECT_FALSE(dollCalled);
    // An unchanged count shows that the names were turned down before any bundle file was opened.
    EXPECT_EQ(Bundles().GetOpenedFileCount(), opened);
}

TEST_F(ResourceTest, ResetManagerStopsTheLoadsItHostsAndReleasesTheirWaiters)
{
    Resources().Initialize();
    bool called = false;
    // Started directly, since LoadPanel would run it to the end and leave nothing in flight to
    // stop.
    orbis::Routine load = Resources().LoadUIPrefab_Co("WinPanel", UIDefine::UIType::TileGame, [&](auto) { called = true; });
    ASSERT_FALSE(load.IsDone()) << "the template load takes frames";
    Bundles().ResetManager();
    // A small frame limit: the waiting routine has to end soon after the reset, and a stuck one
    // fails here after 10 frames rather than 600.
    ASSERT_TRUE(RunToEnd(load, 10));
    EXPECT_FALSE(called);
}

TEST_F(ResourceTest, BundlesAreCachedPerCompartmentOnlyAfterInitialize)
{
    EXPECT_EQ(Bundles().FindAssetBundle(BundlePath("fonts")), nullptr);
    EXPECT_TRUE(Log().Contains("before Initialize"));
    // Initializes the bundle manager alone. The kept bundles are not loaded this way, which is why
    // fonts can land in All below rather than in Perm.
    Bundles().Initialize();
    // A bundle opened on demand lands in All, and is found there again.
    auto first = Bundles().FindAssetBundle(BundlePath("fonts"));
    ASSERT_NE(first, nullptr);
    // Compares the pointers: the second look-up returns the same bundle object, not a reopened
    // one.
    EXPECT_EQ(Bundles().FindAssetBundle(BundlePath("fonts")), first);
    EXPECT_TRUE(Bundles().IsCached(AssetBundleCacheType::All, BundlePath("fonts")));
    EXPECT_FALSE(Bundles().IsCached(AssetBundleCacheType::Perm, BundlePath("fonts")));
    EXPECT_EQ(AssetBundleCacheTypeToName(AssetBundleCacheType::Perm), "Perm");
    EXPECT_EQ(AssetBundleCacheTypeToName(AssetBundleCacheType::All), "All");

    Bundles().SetBundleFolderPath("/shipped/Bundle/UI");
    EXPECT_TRUE(Log().Contains("SetBundleFolderPath: /shipped/Bundle/UI"));
}

// --- the authored sprite lists ---

class SpriteListTest : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        orbis::SceneObject& object = orbis::SceneObject::Create("Icon");
        // Starts at 10x10, a size no test sprite has, so a resize to native size is visible.
        object.AddComponent<orbis::RectTransform>().SetSizeDelta({10.0f, 10.0f});
        m_Image = &object.AddComponent<orbis::UIImage>();
        ResourceManager& resources = *ResourceManager::Instance();
        // Icon_Coin is listed twice with different sizes, so the size found tells which entry was
        // picked.
        resources.TempConsumableImages = {MakeSprite("Icon_Gem", 40, 30), MakeSprite("Icon_Coin", 64, 48),
                                          MakeSprite("Icon_Coin", 8, 8)};
        // Mia is in both the role and the head list, at 50x80 and 20x20, so the size reveals which
        // list was searched.
        resources.TempRoleImage = {MakeSprite("Mia", 50, 80)};
        resources.TempHeadImage = {MakeSprite("Mia", 20, 20)};
    }
    // Not owned here; it points at the component added to the scene object.
    orbis::UIImage* m_Image = nullptr;
};

TEST_F(SpriteListTest, AConsumableIconEndsAtScaleOneAndAHalfAfterItsNativeSizeResize)
{
    ResourceManager& resources = *ResourceManager::Instance();
    resources.LaodConsumableImage("Icon_Coin", *m_Image);
    ASSERT_NE(m_Image->GetSprite(), nullptr);
    EXPECT_EQ(m_Image->GetSprite()->GetPixelSize(), (orbis::Vec2{64.0f, 48.0f})) << "the first match wins";
    EXPECT_EQ(m_Image->GetRectTransform()->GetSize(), (orbis::Vec2{64.0f, 48.0f}));
    // The scale comes on top of the resize and leaves the rect at 64x48, so the icon covers 96x72
    // in its parent's units.
    EXPECT_EQ(m_Image->GetTransform().GetLocalScale(), (orbis::Vec3{1.5f, 1.5f, 1.5f}));

    // An unknown name (the look-up is case-sensitive) leaves the image alone.
    auto before = m_Image->GetSprite();
    resources.LaodConsumableImage("icon_gem", *m_Image);
    EXPECT_EQ(m_Image->GetSprite(), before);
    EXPECT_EQ(resources.LoadSpriteByName("Icon_Gem")->GetPixelSize(), (orbis::Vec2{40.0f, 30.0f}));
    EXPECT_EQ(resources.LoadSpriteByName("Icon_Life"), nullptr);
}

TEST_F(SpriteListTest, ATalkerImageIsSetAtOnceOrLeftAloneAfterOneFrame)
{
    ResourceManager& resources = *ResourceManager::Instance();
    // True selects the head list, false the role list. The routine is done without a Tick, so a
    // found sprite is set before the call returns.
    orbis::Routine head = resources.LaodTalkerImageOrHead(true, "Mia", orbis::Ref<orbis::UIImage>(m_Image));
    EXPECT_TRUE(head.IsDone());
    EXPECT_EQ(m_Image->GetSprite()->GetPixelSize(), (orbis::Vec2{20.0f, 20.0f}));

    orbis::Routine portrait = resources.LaodTalkerImageOrHead(false, "Mia", orbis::Ref<orbis::UIImage>(m_Image));
    EXPECT_TRUE(portrait.IsDone());
    EXPECT_EQ(m_Image->GetSprite()->GetPixelSize(), (orbis::Vec2{50.0f, 80.0f}));

    orbis::Routine unknown = resources.LaodTalkerImageOrHead(false, "Noah", orbis::Ref<orbis::UIImage>(m_Image));
    EXPECT_FALSE(unknown.IsDone());
    Tick();
    EXPECT_TRUE(unknown.IsDone());
    // Still the role picture from the previous step: an unknown name neither clears nor replaces
    // the sprite.
    EXPECT_EQ(m_Image->GetSprite()->GetPixelSize(), (orbis::Vec2{50.0f, 80.0f}));
}

} // namespace vorta::servicetest
