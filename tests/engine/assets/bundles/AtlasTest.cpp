// Atlas pages: packing pictures with repeated edges, bundles whose sprites share pages, and broken indexes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <zip.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/AssetWorker.h"
#include "engine/assets/AtlasPacker.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/assets/BundleSpriteSource.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteResolver.h"
#include "engine/render/Texture.h"
#include "tests/engine/EngineFixture.h"

using namespace orbis;
namespace fs = std::filesystem;

namespace
{

// A picture whose every pixel differs from its neighbours, so a misplaced copy shows.
Image Pattern(int width, int height, std::uint8_t seed)
{
    Image image(width, height);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // The casts wrap at 256. Because 7 and 5 are odd, red repeats only after 256 columns
            // and green only after 256 rows, so a copy shifted by less than that fails the
            // comparison. Blue holds the seed alone, which makes pictures with different seeds
            // differ at every pixel. With seed 10, the pixel at (3, 4) is {31, 30, 10, 255}.
            image.Set(x, y, {static_cast<std::uint8_t>(x * 7 + seed), static_cast<std::uint8_t>(y * 5 + seed),
                             seed, 255});
        }
    }
    return image;
}

// Compares the picture with the part of the page whose top left corner is (x0, y0) and stops at
// the first difference. The offsets are not checked against the page size here, so the packing
// test asserts that a placement fits before it calls this.
bool SamePixels(const Image& page, int x0, int y0, const Image& picture)
{
    for (int y = 0; y < picture.Height(); ++y)
    {
        for (int x = 0; x < picture.Width(); ++x)
        {
            if (!(page.At(x0 + x, y0 + y) == picture.At(x, y)))
            {
                return false;
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Packing

TEST(AtlasPacker, PlacesEveryPictureInsideItsPageApartWithItsEdgesRepeated)
{
    std::vector<Image> pictures;
    for (int i = 0; i < 40; ++i)
    {
        // Widths stay within 10 to 209 and heights within 8 to 157, in an order that is not
        // sorted: picture 6 is 32 x 26. The seed reaches 234 at most, so it never wraps and no two
        // pictures share a blue value.
        pictures.push_back(Pattern(10 + (i * 37) % 200, 8 + (i * 53) % 150, static_cast<std::uint8_t>(i * 6)));
    }
    std::vector<AtlasPacker::Input> inputs;
    for (std::size_t i = 0; i < pictures.size(); ++i)
    {
        // The input holds a pointer into the vector of pictures. That is why all the pictures are
        // made first: a later push_back could move them and leave the pointers dangling.
        inputs.push_back({"p" + std::to_string(i), &pictures[i]});
    }
    const AtlasPackResult packed = AtlasPacker::Pack(inputs);
    // Placements come back in the order of the inputs, and the loop below pairs the two lists by
    // index, so a wrong count has to end the test here.
    ASSERT_EQ(packed.Placements.size(), pictures.size());
    ASSERT_EQ(packed.Pages.size(), 1u);
    const int pad = AtlasPacker::PADDING;
    for (std::size_t i = 0; i < pictures.size(); ++i)
    {
        const AtlasPlacement& a = packed.Placements[i];
        EXPECT_EQ(a.Name, inputs[i].Name);
        const Image& page = packed.Pages[static_cast<std::size_t>(a.Page)];
        // Width and Height describe the picture without its frame, so the frame must fit as well:
        // the page has to cover pad more pixels on each side of the placement.
        ASSERT_GE(a.X - pad, 0);
        ASSERT_GE(a.Y - pad, 0);
        ASSERT_LE(a.X + a.Width + pad, page.Width());
        ASSERT_LE(a.Y + a.Height + pad, page.Height());
        EXPECT_TRUE(SamePixels(page, a.X, a.Y, pictures[i])) << a.Name;
        // The frame repeats the nearest edge pixel, corners included.
        EXPECT_EQ(page.At(a.X - pad, a.Y - pad), pictures[i].At(0, 0)) << a.Name;
        // The right frame is read at its outermost column and the bottom frame at its outermost
        // row, so a frame that is too thin fails too. Row 1 and column 2 exist in every picture,
        // the smallest side being 8.
        EXPECT_EQ(page.At(a.X + a.Width + pad - 1, a.Y + 1), pictures[i].At(a.Width - 1, 1)) << a.Name;
        EXPECT_EQ(page.At(a.X + 2, a.Y + a.Height + pad - 1), pictures[i].At(2, a.Height - 1)) << a.Name;
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
        {
            const AtlasPlacement& b = packed.Placements[j];
            // Two framed rectangles are apart when one ends before the other begins on at least
            // one axis. Frames may touch but not overlap, hence the <=. The page numbers are not
            // compared, which works only because one page was asserted above. Starting j at i + 1
            // tests each pair once.
            const bool apart = a.X + a.Width + pad <= b.X - pad || b.X + b.Width + pad <= a.X - pad ||
                               a.Y + a.Height + pad <= b.Y - pad || b.Y + b.Height + pad <= a.Y - pad;
            EXPECT_TRUE(apart) << a.Name << " overlaps " << b.Name;
        }
    }
}

TEST(AtlasPacker, StartsANewPageWhenOneIsFullAndCutsEachToWhatItUses)
{
    const Image big = Pattern(1000, 1000, 1);
    std::vector<AtlasPacker::Input> inputs;
    for (int i = 0; i < 5; ++i)
    {
        // Five names point at the same picture, and each still gets a place of its own. Repeated
        // pixels are not merged, otherwise one page would do.
        inputs.push_back({"big" + std::to_string(i), &big});
    }
    const AtlasPackResult packed = AtlasPacker::Pack(inputs);
    // Two a shelf, two shelves a page: 4 on the first page, 1 on the second.
    ASSERT_EQ(packed.Pages.size(), 2u);
    for (const Image& page : packed.Pages)
    {
        EXPECT_LE(page.Width(), AtlasPacker::PAGE_WIDTH);
        EXPECT_LE(page.Height(), AtlasPacker::MAX_PAGE_HEIGHT);
    }
    // The second page holds a single picture, so its width is that picture plus the frame on both
    // sides and not the full page width.
    EXPECT_EQ(packed.Pages[1].Width(), 1000 + 2 * AtlasPacker::PADDING);
    EXPECT_EQ(packed.Placements[4].Page, 1);
    // The limit is inclusive: a side of exactly MAX_PACKED_SIDE is still packed, and one pixel
    // more is not.
    EXPECT_FALSE(AtlasPacker::Packs(Image(AtlasPacker::MAX_PACKED_SIDE + 1, 10)));
    EXPECT_TRUE(AtlasPacker::Packs(Image(AtlasPacker::MAX_PACKED_SIDE, 10)));
}

// ---------------------------------------------------------------------------------------------
// Bundles on shared pages

class AtlasBundle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test name keep test runs apart when they go on at the same time.
        // Names of parameterised tests contain a slash, which would otherwise create nested
        // folders.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        m_Root = fs::temp_directory_path() / ("orbis_atlas_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(m_Root);
        fs::create_directories(m_Root);
    }
    void TearDown() override
    {
        // The order matters. The worker is drained first, so no load is still running when the
        // engine and the files go. The sprite source is installed for the whole process, so it is
        // taken out here or the next test would still find it.
        AssetWorker::Instance().WaitIdle();
        BundleSpriteSource::Uninstall();
        m_Engine.reset();
        fs::remove_all(m_Root);
    }

    fs::path Source(const std::string& name) const { return m_Root / "src" / name; }
    // The "atlas" folder lies below the root "Bundle/UI" that a test installs, which is why a
    // sprite in "board" is resolved as "atlas/board/Face".
    fs::path Built(const std::string& name) const { return m_Root / "Bundle/UI/atlas" / name; }
    // A failed ASSERT leaves only this helper. The failure is recorded, but the calling test goes
    // on.
    void AddPicture(const std::string& bundle, const std::string& name, const Image& picture)
    {
        fs::create_directories(Source(bundle));
        ASSERT_TRUE(picture.SavePng((Source(bundle) / (name + ".png")).string()));
    }
    void AddFile(const std::string& bundle, const std::string& name, const std::string& text)
    {
        fs::create_directories(Source(bundle));
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a build reads it.
        std::ofstream(Source(bundle) / name) << text;
    }
    // The board art and a picture set packed together, as the build packs the tile atlas.
    void BuildTileLikeAtlas()
    {
        AddPicture("board", "Face", m_Face);
        // No two border values are equal and the pivot is off centre on both axes, so swapped
        // fields or ignored settings show up in the checks.
        AddFile("board", "Face.sprite.json", R"({"pivot": [0.5, 0.25], "border": [4, 5, 6, 7], "pixelsPerUnit": 50})");
        AddPicture("board", "Background", m_Background);
        AddPicture("icons", "Apple", m_Apple);
        AddFile("icons", "Apple.sprite.json", R"({"region": [3, 4, 10, 12]})");
        AddFile("icons", "notes.txt", "kept as a file");
        // Each pair is a source folder and the bundle built from it, and the last argument is the
        // bundle that holds the shared pages. All three outputs lie in one folder, which the build
        // demands.
        const BundleBuildResult result = BundleBuilder::BuildAtlas(
            {{Source("board").string(), Built("board").string()}, {Source("icons").string(), Built("icons").string()}},
            Built("pages").string());
        ASSERT_TRUE(result.Ok) << result.Error;
    }
    // Replaces one entry of a built bundle (to break it the way a bad build or disk would).
    void OverwriteEntry(const fs::path& bundle, const std::string& entry, const std::string& bytes)
    {
        int code = 0;
        zip* archive = zip_open(bundle.string().c_str(), 0, &code);
        ASSERT_NE(archive, nullptr);
        // The last argument of zip_source_buffer is 0, so libzip neither copies nor frees the
        // bytes. They are read as late as zip_close, and must stay alive until then, so the
        // fixture keeps them.
        m_Kept.push_back(bytes);
        zip_source_t* source = zip_source_buffer(archive, m_Kept.back().data(), m_Kept.back().size(), 0);
        // ZIP_FL_OVERWRITE replaces the entry that has this name. Without the flag libzip refuses
        // to add a name that is already in the archive.
        ASSERT_GE(zip_file_add(archive, entry.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8), 0);
        ASSERT_EQ(zip_close(archive), 0);
    }
    // Opens the file anew on each call, so a changed bundle is read as it is now. The bundle
    // handle ends with the call, and the returned sprite is used without it. EXPECT is used
    // because ASSERT cannot return from a function that gives a value.
    std::shared_ptr<Sprite> Load(const fs::path& bundle, const std::string& name, std::string& error)
    {
        AssetBundleOpenResult opened = AssetBundle::LoadFromFile(bundle.string());
        EXPECT_TRUE(opened.Ok()) << opened.Error;
        return opened.Ok() ? opened.Bundle->LoadSprite(name, error) : nullptr;
    }

    const Image m_Face = Pattern(40, 50, 10);
    const Image m_Apple = Pattern(30, 30, 90);
    // Twenty pixels wider than the packer accepts, so this picture stays off the shared pages.
    const Image m_Background = Pattern(AtlasPacker::MAX_PACKED_SIDE + 20, 16, 200);
    fs::path m_Root;
    std::vector<std::string> m_Kept;
    // Made when the fixture is constructed, before SetUp runs, and released by hand in TearDown so
    // that it goes before the folder does.
    std::unique_ptr<testing_support::TestEngine> m_Engine = std::make_unique<testing_support::TestEngine>();
};

TEST_F(AtlasBundle, SpritesOfSeveralBundlesShareOnePageAndKeepTheirSettings)
{
    BuildTileLikeAtlas();
    BundleSpriteSource::Install((m_Root / "Bundle/UI").string());
    auto face = SpriteResolver::Resolve("atlas/board/Face");
    auto apple = SpriteResolver::Resolve("atlas/icons/Apple");
    ASSERT_NE(face, nullptr);
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(face->GetName(), "Face");
    // Comparing addresses proves that one texture is shared, where equal pixels would also pass
    // for two copies of the page.
    EXPECT_EQ(face->GetTexture().get(), apple->GetTexture().get()) << "one page for both bundles";
    EXPECT_EQ(face->GetPixelSize(), (Vec2{40, 50}));
    EXPECT_EQ(face->GetPivot(), (Vec2{0.5f, 0.25f}));
    EXPECT_EQ(face->GetBorder(), (SpriteBorder{4, 5, 6, 7}));
    EXPECT_FLOAT_EQ(face->GetPixelsPerUnit(), 50.0f);

    // The region on the page holds the picture; a settings region is read inside the picture.
    const std::optional<Image> page = face->GetTexture()->ReadPixels();
    ASSERT_TRUE(page.has_value());
    const Rect& r = face->GetRegion();
    EXPECT_TRUE(SamePixels(*page, static_cast<int>(r.x), static_cast<int>(r.y), m_Face));
    const Rect& a = apple->GetRegion();
    EXPECT_EQ(apple->GetPixelSize(), (Vec2{10, 12}));
    // The settings region starts at (3, 4) inside the picture, so the sprite's corner on the page
    // must show that pixel, {111, 110, 90, 255}, and not the picture's own corner, {90, 90, 90,
    // 255}.
    EXPECT_EQ(page->At(static_cast<int>(a.x), static_cast<int>(a.y)), m_Apple.At(3, 4));
    // Texture coordinates are fractions of the whole page, not of the packed picture.
    EXPECT_FLOAT_EQ(face->U0(), r.x / static_cast<float>(page->Width()));

    // A picture too large for a page keeps its own texture; other files stay files.
    auto background = SpriteResolver::Resolve("atlas/board/Background");
    ASSERT_NE(background, nullptr);
    EXPECT_NE(background->GetTexture().get(), face->GetTexture().get());
    EXPECT_EQ(background->GetRegion(), (Rect{0, 0, static_cast<float>(m_Background.Width()), 16}));
    AssetBundleOpenResult icons = AssetBundle::LoadFromFile(Built("icons").string());
    ASSERT_TRUE(icons.Ok());
    EXPECT_TRUE(icons.Bundle->Contains("notes", BundleAssetKind::File));
    // The atlas index and the sprite settings are left out of the list, and the names come in
    // lower case without their extensions.
    EXPECT_EQ(icons.Bundle->GetAllAssetNames(), (std::vector<std::string>{"apple", "notes"}));
}

TEST_F(AtlasBundle, AllSpritesLoadedOnTheWorkerShareThePageWithThoseLoadedByName)
{
    BuildTileLikeAtlas();
    AssetBundleOpenResult board = AssetBundle::LoadFromFile(Built("board").string());
    ASSERT_TRUE(board.Ok()) << board.Error;
    std::string error;
    // Held until the end of the test, so its texture stays alive and the address compared below
    // cannot belong to a newer texture in the same memory.
    auto face = board.Bundle->LoadSprite("face", error);
    ASSERT_NE(face, nullptr) << error;
    auto request = board.Bundle->LoadAllSpritesAsync();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // IsDone is polled without ticking the engine. The deadline turns a stuck load into a failed
    // assertion instead of a hang.
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(request->IsDone());
    std::vector<std::string> names;
    for (const auto& sprite : request->GetSprites())
    {
        names.push_back(sprite->GetName());
        if (sprite->GetName() == "Face")
        {
            EXPECT_EQ(sprite->GetTexture().get(), face->GetTexture().get());
            EXPECT_EQ(sprite->GetRegion(), face->GetRegion());
        }
    }
    // The picture kept apart and the packed one appear in one list in name order, although they
    // come from different textures.
    EXPECT_EQ(names, (std::vector<std::string>{"Background", "Face"}));
}

TEST_F(AtlasBundle, OneBundlePackedAloneHoldsItsOwnPages)
{
    AddPicture("sundry", "Coin", m_Apple);
    AddPicture("sundry", "Gem", m_Face);
    const BundleBuildResult result = BundleBuilder::BuildPacked(Source("sundry").string(), Built("sundry").string());
    ASSERT_TRUE(result.Ok) << result.Error;
    // The pictures have no entries of their own: the index and one page replace them both.
    EXPECT_EQ(result.Entries, (std::vector<std::string>{".atlas.json", ".atlas_0.png"}));
    std::string error;
    auto coin = Load(Built("sundry"), "coin", error);
    auto gem = Load(Built("sundry"), "GEM", error);
    ASSERT_NE(coin, nullptr) << error;
    ASSERT_NE(gem, nullptr) << error;
    EXPECT_EQ(coin->GetTexture().get(), gem->GetTexture().get());
    EXPECT_EQ(gem->GetPixelSize(), (Vec2{40, 50}));
}

// A broken atlas index or page: what is broken, and what the log says.
struct BrokenAtlasCase
{
    // Becomes the name of the test, so it must be unique and made of characters that a test name
    // allows.
    std::string Label;
    std::string Bundle;
    // The entry to overwrite, or "-" to delete the whole bundle file.
    std::string Entry;
    std::string Bytes;
    std::string Logged;
};

class AtlasBundleBroken : public AtlasBundle, public ::testing::WithParamInterface<BrokenAtlasCase>
{
};

TEST_P(AtlasBundleBroken, LeavesTheSpriteOutWithALogLineAndKeepsTheRest)
{
    BuildTileLikeAtlas();
    const BrokenAtlasCase& c = GetParam();
    if (c.Entry == "-")
    {
        fs::remove(Built(c.Bundle));
    }
    else
    {
        OverwriteEntry(Built(c.Bundle), c.Entry, c.Bytes);
    }
    // Capturing starts after the build and the damage, so a matching line can come only from the
    // loads below.
    LogCapture log;
    std::string error;
    EXPECT_EQ(Load(Built("board"), "Face", error), nullptr);
    EXPECT_TRUE(log.Contains(c.Logged)) << c.Label;
    // The picture kept apart still loads.
    EXPECT_NE(Load(Built("board"), "Background", error), nullptr) << error;
}

// Four cases damage the index in "board", and two damage the page bundle it refers to. The indexes
// that parse have a single fault each, such as a region 40000 pixels wide, so the logged text
// shows which check caught it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtlasBundleBroken,
    ::testing::Values(
        BrokenAtlasCase{"IndexNotJson", "board", ".atlas.json", "{not json", "is not an atlas index"},
        BrokenAtlasCase{"RegionMissing", "board", ".atlas.json",
                        R"({"pages": "pages", "sprites": {"Face": {"page": ".atlas_0.png"}}})",
                        "needs a \"page\" and a \"region\""},
        BrokenAtlasCase{"PagesOutsideTheFolder", "board", ".atlas.json",
                        R"({"pages": "../pages", "sprites": {"Face": {"page": ".atlas_0.png", "region": [2, 2, 40, 50]}}})",
                        "must name a bundle file beside this one"},
        BrokenAtlasCase{"RegionOffThePage", "board", ".atlas.json",
                        R"({"pages": "pages", "sprites": {"Face": {"page": ".atlas_0.png", "region": [2, 2, 40000, 50]}}})",
                        "lies outside its atlas page"},
        BrokenAtlasCase{"PageNotAPicture", "pages", ".atlas_0.png", "not a png", "is not a picture"},
        BrokenAtlasCase{"PageBundleMissing", "pages", "-", "", "cannot be opened"}),
    [](const ::testing::TestParamInfo<BrokenAtlasCase>& info) { return info.param.Label; });

TEST_F(AtlasBundle, BundlesOfASharedAtlasMustLieBesideTheirPages)
{
    AddPicture("board", "Face", m_Face);
    const BundleBuildResult result = BundleBuilder::BuildAtlas({{Source("board").string(), (m_Root / "elsewhere/board").string()}},
                                                               Built("pages").string());
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Error.find("is not beside its page bundle"), std::string::npos) << result.Error;
    // The refusal must come before anything is written, so not even the page bundle, whose own
    // path is fine, may exist.
    EXPECT_FALSE(fs::exists(Built("pages")));
}

} // namespace
