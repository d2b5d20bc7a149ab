/*
 * Takes asset bundles through their whole life: source folders are packed into archive files,
 * opened, read as prefabs, sprites or plain bytes, and unloaded. The fixture gives each test its
 * own temporary folder and an engine on a virtual clock. Asynchronous loads run on shared worker
 * threads, so tests tick frames with short real pauses until the request reports that it is done
 * or a time limit passes. Where a load must be seen pending, a gate holds the workers, and it has
 * to open before the test waits for the result. Teardown lets the workers finish before the engine
 * and the files go away.
 */
#include <gtest/gtest.h>

#include "tests/ParamNames.h"
#include <SDL_thread.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/AssetWorker.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/assets/BundleSpriteSource.h"
#include "engine/assets/Bundles.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteResolver.h"
#include "engine/routine/Routine.h"
#include "tests/engine/EngineFixture.h"

using namespace orbis;
using orbis::testing_support::TestEngine;
namespace fs = std::filesystem;

namespace
{

// Source art and prefabs are only read from here. Built bundles and altered copies go to the
// temporary folder, so runs do not change the fixtures.
const fs::path FIXTURES = fs::path(VORTA_TEST_FIXTURES) / "engine/bundles";
// Real seconds a test lets a load run before it calls the load stuck.
constexpr int MAX_WAIT_SECONDS = 20;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string, so two missing files would compare equal; callers that compare builds first assert that
// the builds succeeded.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    // Replaces any existing content. The temporary stream closes at the end of this statement, so
    // the bytes are written out before the next line opens the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Holds every asset worker thread until opened, so a test can watch a load wait across frames.
class WorkerGate
{
public:
    WorkerGate() { AssetWorker::Instance().Hold(); }
    ~WorkerGate() { Open(); }
    // A copy would call Release a second time for a single Hold.
    WorkerGate(const WorkerGate&) = delete;
    WorkerGate& operator=(const WorkerGate&) = delete;
    // May be called more than once. A test can open the gate by hand, and the destructor then
    // finds m_Open set and does not release again.
    void Open()
    {
        if (!m_Open)
        {
            m_Open = true;
            AssetWorker::Instance().Release();
        }
    }

private:
    bool m_Open = false;
};

class BundleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterised tests contain a slash, as in "SaysWhatItFound/Missing", which
        // would otherwise become a nested folder. The process id in the path keeps test processes
        // running side by side apart.
        std::replace(name.begin(), name.end(), '/', '_');
        m_Root = fs::temp_directory_path() / ("orbis_bundles_" + std::to_string(::getpid()) + "_" + name);
        // Clears what an earlier run with the same process id and test name may have left behind.
        fs::remove_all(m_Root);
        fs::create_directories(m_Root);
    }
    void TearDown() override
    {
        // A failed assertion can end a test while its load is still queued or running, so the
        // workers must finish before the engine and the files are removed. Gates local to the test
        // body have been destroyed by now, so the wait is not blocked by them.
        AssetWorker::Instance().WaitIdle();
        m_Engine.reset();
        fs::remove_all(m_Root);
        // A failed build asked SDL for its error text on this thread; nothing else here releases SDL's
        // per-thread storage (this process never starts SDL).
        SDL_TLSCleanup();
    }

    // Builds a fixture source folder ("atlas/sundry") to <temp>/Bundle/UI/<bundle>.
    std::string BuildFixture(const std::string& bundle)
    {
        std::string output = (m_Root / "Bundle/UI" / bundle).string();
        // The parent folders of the output need not exist beforehand; only m_Root has been made at
        // this point.
        BundleBuildResult result = BundleBuilder::Build((FIXTURES / "src" / bundle).string(), output);
        EXPECT_TRUE(result.Ok) << result.Error;
        return output;
    }
    std::shared_ptr<AssetBundle> OpenFixture(const std::string& bundle)
    {
        AssetBundleOpenResult opened = AssetBundle::LoadFromFile(BuildFixture(bundle));
        EXPECT_TRUE(opened.Ok()) << opened.Error;
        // Null when opening failed. The EXPECT above does not end the calling test, so callers
        // assert on the pointer before they use it.
        return opened.Bundle;
    }
    // Ticks frames (giving the worker real time between them) until done holds; the frames it took,
    // or -1 when it never held.
    template <class Fn>
    int TickUntil(Fn&& done)
    {
        // The limit is measured in real time because the engine's clock is virtual: ticking moves
        // game time on at once, without giving a worker any time to read a file.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(MAX_WAIT_SECONDS);
        for (int frame = 0;; ++frame)
        {
            // Tested before the first tick, so a condition that already holds gives 0 and one that
            // needs two ticks gives 2. Callers therefore compare with >= 0. It is also tested
            // before the deadline, so a load that finishes at the last moment still counts.
            if (done())
            {
                return frame;
            }
            if (std::chrono::steady_clock::now() > deadline)
            {
                return -1;
            }
            m_Engine->Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Done does not mean successful: a failed request ends the wait too, so callers check the
    // result or the error themselves.
    int PollUntilDone(const AssetBundleRequest& request)
    {
        return TickUntil([&request] { return request.IsDone(); });
    }

    fs::path m_Root;
    // Created together with the fixture object, so the engine already exists when SetUp runs.
    std::unique_ptr<TestEngine> m_Engine = std::make_unique<TestEngine>();
};

// ---------------------------------------------------------------------------------------------
// Building

TEST_F(BundleTest, BuilderWritesEveryAssetInNameOrderAndRasterisesSvg)
{
    BundleBuildResult result =
        BundleBuilder::Build((FIXTURES / "src/atlas/sundry").string(), (m_Root / "sundry").string());
    ASSERT_TRUE(result.Ok) << result.Error;
    // Hidden files and the SVG size files stay out; SVG art becomes PNG.
    EXPECT_EQ(result.Entries, (std::vector<std::string>{"Broken.png", "Coin.png", "Frame.png", "Frame.sprite.json",
                                                         "Gem.png", "Star.png", "notes.txt"}));
}

TEST_F(BundleTest, TheSameSourcesGiveTheSameBundleFile)
{
    const std::string source = (FIXTURES / "src/atlas/sundry").string();
    ASSERT_TRUE(BundleBuilder::Build(source, (m_Root / "first").string()).Ok);
    ASSERT_TRUE(BundleBuilder::Build(source, (m_Root / "second").string()).Ok);
    // The two builds write to different paths, so equal bytes also show that the output path does
    // not get into the file.
    EXPECT_EQ(ReadAll(m_Root / "first"), ReadAll(m_Root / "second"));
}

TEST_F(BundleTest, RebuildingReplacesTheOldFileWhole)
{
    const fs::path source = m_Root / "src/panel";
    WriteAll(source / "A.prefab.json", R"({"name":"A"})");
    const fs::path output = m_Root / "out/panel";
    ASSERT_TRUE(BundleBuilder::Build(source.string(), output.string()).Ok);
    WriteAll(source / "B.prefab.json", R"({"name":"B"})");
    ASSERT_TRUE(BundleBuilder::Build(source.string(), output.string()).Ok);
    auto opened = AssetBundle::LoadFromFile(output.string());
    ASSERT_TRUE(opened.Ok());
    // Asset names are listed in lower case and without the ".prefab.json" ending. Finding "b"
    // shows that the second build's content is the one in place.
    EXPECT_EQ(opened.Bundle->GetAllAssetNames(), (std::vector<std::string>{"a", "b"}));
    // No temporary file is left beside it.
    int files = 0;
    // The sources lie under "src", outside this folder, so the bundle itself should be the single
    // item counted.
    for ([[maybe_unused]] const auto& item : fs::directory_iterator(output.parent_path()))
        ++files;
    EXPECT_EQ(files, 1);
}

// Files holds name and content pairs written into the source folder, Reported is text that the
// build error must contain, and Label names the case in the test output.
struct BrokenSourceCase
{
    const char* Label;
    std::vector<std::pair<std::string, std::string>> Files;
    const char* Reported;
};

// gtest finds this by name when it prints a parameter. Without it, the report would show the
// struct's raw bytes.
void PrintTo(const BrokenSourceCase& c, std::ostream* os) { *os << c.Label; }

class BundleBrokenSourceTest : public BundleTest, public ::testing::WithParamInterface<BrokenSourceCase>
{
};

TEST_P(BundleBrokenSourceTest, FailsWithAReasonAndKeepsTheOldBundle)
{
    const fs::path source = m_Root / "src/broken";
    fs::create_directories(source);
    for (const auto& [name, bytes] : GetParam().Files)
    {
        WriteAll(source / name, bytes);
    }
    const fs::path output = m_Root / "out/broken";
    // Not a real archive, just a marker: finding it unchanged afterwards proves that a failed
    // build did not touch the existing output.
    WriteAll(output, "old bundle");
    BundleBuildResult result = BundleBuilder::Build(source.string(), output.string());
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Error.find(GetParam().Reported), std::string::npos) << result.Error;
    EXPECT_EQ(ReadAll(output), "old bundle");
}

// A folder with nothing but a hidden file counts as holding nothing. "gem.svg" clashes with
// "gem.png" because SVG art is stored as PNG, and "coin.png" clashes with "Coin.png" because names
// are looked up in lower case. That last case needs a file system that can hold both names at
// once.
INSTANTIATE_TEST_SUITE_P(
    Sources, BundleBrokenSourceTest,
    ::testing::Values(
        BrokenSourceCase{"Empty", {{".gitkeep", ""}}, "holds nothing"},
        BrokenSourceCase{"NamesDifferOnlyInCase", {{"coin.png", "x"}, {"Coin.png", "y"}}, "same bundle entry"},
        BrokenSourceCase{"SvgAndPngOfOneName", {{"gem.png", "x"}, {"gem.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>"}},
                         "same bundle entry"},
        BrokenSourceCase{"SvgThatIsNoSvg", {{"bad.svg", "this is not svg"}}, "cannot be drawn"},
        BrokenSourceCase{"SvgSizeNotJson", {{"a.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>"}, {"a.svg.json", "{"}},
                         "is not a JSON object"},
        BrokenSourceCase{"SvgSizeNegative", {{"a.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>"}, {"a.svg.json", R"({"width": -3})"}},
                         "whole number of pixels"}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST_F(BundleTest, AMissingSourceFolderIsReported)
{
    BundleBuildResult result = BundleBuilder::Build((m_Root / "nowhere").string(), (m_Root / "out").string());
    EXPECT_FALSE(result.Ok);
    // A different message from that of a folder which exists but "holds nothing", so the two
    // mistakes can be told apart.
    EXPECT_NE(result.Error.find("no bundle source folder"), std::string::npos);
}

// SizeFile is the JSON text placed beside the SVG; Width and Height are the pixel size the drawn
// picture should then have.
struct SvgSizeCase
{
    const char* SizeFile; // empty: none
    int Width;
    int Height;
};

void PrintTo(const SvgSizeCase& c, std::ostream* os) { *os << (*c.SizeFile != 0 ? c.SizeFile : "no size file") << " -> " << c.Width << " x " << c.Height; }

class BundleSvgSizeTest : public BundleTest, public ::testing::WithParamInterface<SvgSizeCase>
{
};

TEST_P(BundleSvgSizeTest, RasterisesAtTheReferenceSizeOrItsOwn)
{
    const fs::path source = m_Root / "src/art";
    // Stored under another name, so the settings file has to be matched as "Banner.svg.json", the
    // full SVG name plus ".json".
    WriteAll(source / "Banner.svg", ReadAll(FIXTURES / "src/atlas/sundry/Star.svg")); // 20 x 10
    if (GetParam().SizeFile[0] != '\0')
    {
        WriteAll(source / "Banner.svg.json", GetParam().SizeFile);
    }
    const fs::path output = m_Root / "out/art";
    ASSERT_TRUE(BundleBuilder::Build(source.string(), output.string()).Ok);
    auto bundle = AssetBundle::LoadFromFile(output.string()).Bundle;
    ASSERT_NE(bundle, nullptr);
    auto request = bundle->LoadAllSpritesAsync();
    ASSERT_GE(PollUntilDone(*request), 0);
    ASSERT_EQ(request->GetSprites().size(), 1u);
    auto texture = request->GetSprites()[0]->GetTexture();
    EXPECT_EQ(texture->Width(), GetParam().Width);
    EXPECT_EQ(texture->Height(), GetParam().Height);
}

// With one side given, the other follows the 20 x 10 shape: width 60 is three times 20, so the
// height is 30, and height 5 is half of 10, so the width is 10. The case names come from the
// expected sizes, so two cases with the same size would clash.
INSTANTIATE_TEST_SUITE_P(Sizes, BundleSvgSizeTest,
                         ::testing::Values(SvgSizeCase{"", 20, 10}, SvgSizeCase{R"({"width": 80, "height": 40})", 80, 40},
                                           SvgSizeCase{R"({"width": 60})", 60, 30},
                                           SvgSizeCase{R"({"height": 5})", 10, 5}),
    [](const auto& info) { return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height); });

// ---------------------------------------------------------------------------------------------
// Opening

struct OpenCase
{
    // Serves twice: it names the test case and tells MakeFile which file to prepare.
    const char* Label;
    BundleOpenStatus Expected;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.Label; }

class BundleOpenTest : public BundleTest, public ::testing::WithParamInterface<OpenCase>
{
protected:
    // The file each case opens.
    std::string MakeFile(const std::string& label)
    {
        // Just a path; nothing is created there.
        if (label == "Missing")
            return (m_Root / "Bundle/UI/prefab_ui_nothing").string();
        if (label == "Folder")
        {
            // Bundle names may contain folders, as "atlas/sundry" does, so a path can lead to a
            // folder that merely groups bundles. Opening it counts as not found, not as corrupt.
            fs::create_directories(m_Root / "Bundle/UI/atlas");
            return (m_Root / "Bundle/UI/atlas").string();
        }
        if (label == "JunkBytes")
            return (FIXTURES / "corrupt").string();
        if (label == "EmptyFile")
        {
            WriteAll(m_Root / "empty", "");
            return (m_Root / "empty").string();
        }
        if (label == "Truncated")
        {
            // A ZIP archive keeps its directory of entries at the end, so the first half of the
            // file has lost it and cannot be opened.
            std::string whole = ReadAll(BuildFixture("prefab_ui_tile"));
            WriteAll(m_Root / "truncated", whole.substr(0, whole.size() / 2));
            return (m_Root / "truncated").string();
        }
        // Any label not matched above gets an intact bundle; here that is "Built". A new kind of
        // bad file needs its own branch, or its case would open a good one.
        return BuildFixture("prefab_ui_tile");
    }
};

TEST_P(BundleOpenTest, SaysWhatItFound)
{
    // Has to exist before the file is opened, or the warning checked at the end would be missed.
    LogCapture log;
    AssetBundleOpenResult result = AssetBundle::LoadFromFile(MakeFile(GetParam().Label));
    EXPECT_EQ(result.Status, GetParam().Expected) << BundleOpenStatusName(result.Status) << ": " << result.Error;
    // Holds for each status: a bundle is handed out exactly when the result is Ok.
    EXPECT_EQ(result.Ok(), result.Bundle != nullptr);
    if (GetParam().Expected == BundleOpenStatus::Ok)
    {
        EXPECT_TRUE(result.Error.empty());
    }
    else
    {
        EXPECT_FALSE(result.Error.empty());
    }
    // A damaged file is worth a warning; a missing one is for the caller to report.
    EXPECT_EQ(log.Contains("corrupt archive"), GetParam().Expected == BundleOpenStatus::Corrupt);
}

INSTANTIATE_TEST_SUITE_P(Files, BundleOpenTest,
                         ::testing::Values(OpenCase{"Missing", BundleOpenStatus::NotFound},
                                           OpenCase{"Folder", BundleOpenStatus::NotFound},
                                           OpenCase{"JunkBytes", BundleOpenStatus::Corrupt},
                                           OpenCase{"EmptyFile", BundleOpenStatus::Corrupt},
                                           OpenCase{"Truncated", BundleOpenStatus::Corrupt},
                                           OpenCase{"Built", BundleOpenStatus::Ok}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(BundleTest, NamesAreLookedUpInLowerCase)
{
    auto bundle = OpenFixture("prefab_ui_tile");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"bad", "losepanel", "winpanel"}));
    for (const char* name : {"WinPanel", "winpanel", "WINPANEL"})
    {
        EXPECT_TRUE(bundle->Contains(name)) << name;
        EXPECT_TRUE(bundle->Contains(name, BundleAssetKind::Prefab)) << name;
    }
    // The kind must match as well as the name: "winpanel" is in the bundle, but as a prefab.
    EXPECT_FALSE(bundle->Contains("winpanel", BundleAssetKind::Sprite));
    EXPECT_FALSE(bundle->Contains("ShopPanel"));
}

TEST_F(BundleTest, SpriteSettingsAreNoAssetsOfTheirOwn)
{
    auto bundle = OpenFixture("atlas/sundry");
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(bundle->Contains("frame", BundleAssetKind::Sprite));
    // The list keeps the order of the stored entries, where "notes.txt" comes after "Star.png".
    // Sorting the lower-case names instead would put "notes" between "gem" and "star".
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"broken", "coin", "frame", "gem", "star", "notes"}));
}

// ---------------------------------------------------------------------------------------------
// Prefabs

TEST_F(BundleTest, APrefabLoadWaitsForTheWorkerAcrossFramesAndThenInstantiates)
{
    auto bundle = OpenFixture("prefab_ui_tile");
    ASSERT_NE(bundle, nullptr);
    // Taken before the request is made; otherwise a quick worker could finish the load before the
    // first check below.
    auto gate = std::make_unique<WorkerGate>();
    auto request = bundle->LoadPrefabAsync("winpanel");
    m_Engine->Tick(3);
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->GetPrefab(), nullptr);
    EXPECT_LT(request->Progress(), 1.0f);
    // Opened by hand because the gate object lives to the end of the test, and the wait below
    // could not succeed while it still held the workers.
    gate->Open();
    ASSERT_GE(PollUntilDone(*request), 0);
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
    EXPECT_FALSE(request->HasError()) << request->GetError();

    std::shared_ptr<const PrefabAsset> prefab = request->GetPrefab();
    ASSERT_NE(prefab, nullptr);
    // The name keeps the capitals of the source file although the request asked for "winpanel".
    EXPECT_EQ(prefab->GetName(), "WinPanel");
    // A template, instantiated as often as needed.
    SceneObject* first = prefab->Instantiate();
    SceneObject* second = prefab->Instantiate();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetName(), "WinPanel");
    EXPECT_EQ(first->GetTransform().GetLocalPosition(), (Vec3{0, 2, 0}));
    ASSERT_NE(first->Find("NextButton"), nullptr);
    EXPECT_EQ(first->Find("NextButton")->GetTransform().GetLocalScale(), (Vec3{2, 2, 1}));
}

// How the game's loaders use a request: a routine that polls once per frame.
Routine LoadPrefab_Co(const AssetBundle& bundle, std::string name, std::shared_ptr<const PrefabAsset>& out,
                      std::string& error, bool& finished)
{
    // The name is taken by value because a temporary string at the call would be gone once the
    // routine is suspended. The results go out through references, so the caller's variables must
    // live until the routine ends.
    auto request = bundle.LoadPrefabAsync(name);
    // A request that is already done skips the loop, so a load that fails at once costs no frame.
    while (!request->IsDone())
    {
        co_await NextFrame();
    }
    out = request->GetPrefab();
    error = request->GetError();
    // Set last, so whoever sees it true finds the prefab and the error already filled in.
    finished = true;
}

// Adds nothing to Component; it gives the test a component to start the routine on.
class RoutineHost final : public Component
{
};

TEST_F(BundleTest, ARoutinePollsAPrefabLoadToItsEnd)
{
    auto bundle = OpenFixture("prefab_ui_tile");
    ASSERT_NE(bundle, nullptr);
    auto& host = SceneObject::Create("Loader").AddComponent<RoutineHost>();
    std::shared_ptr<const PrefabAsset> prefab;
    std::string error;
    bool finished = false;
    {
        // The block ends the gate's life before TickUntil is called. With the workers still held,
        // that wait would run to its limit and return -1.
        WorkerGate gate;
        host.StartRoutine(LoadPrefab_Co(*bundle, "LosePanel", prefab, error, finished));
        m_Engine->Tick(2);
        EXPECT_FALSE(finished);
    }
    ASSERT_GE(TickUntil([&finished] { return finished; }), 0);
    ASSERT_NE(prefab, nullptr) << error;
    SceneObject* panel = prefab->Instantiate();
    ASSERT_NE(panel, nullptr);
    // Instantiating does not switch the panel on, so a caller that wants it visible has to
    // activate it.
    EXPECT_FALSE(panel->IsActiveSelf());
}

struct PrefabFailureCase
{
    const char* Asked;
    const char* Reported;
};

void PrintTo(const PrefabFailureCase& c, std::ostream* os) { *os << "prefab '" << c.Asked << "'"; }

// Joins the bundle fixture with a parameter, so these cases share its temporary folder and
// helpers.
class BundlePrefabFailureTest : public BundleTest, public ::testing::WithParamInterface<PrefabFailureCase>
{
};

TEST_P(BundlePrefabFailureTest, EndsWithNoPrefabAndAnError)
{
    auto bundle = OpenFixture("prefab_ui_tile");
    ASSERT_NE(bundle, nullptr);
    auto request = bundle->LoadPrefabAsync(GetParam().Asked);
    ASSERT_GE(PollUntilDone(*request), 0);
    EXPECT_EQ(request->GetPrefab(), nullptr);
    EXPECT_NE(request->GetError().find(GetParam().Reported), std::string::npos) << request->GetError();
    // The request reports the name as it was asked for, not the lower-case form used for the
    // lookup.
    EXPECT_EQ(request->GetAssetName(), GetParam().Asked);
}

// "ShopPanel" is not in the bundle, so the lookup itself fails. "Bad" is there, so its failure
// comes later, when its content is read and turns out not to be a JSON object.
INSTANTIATE_TEST_SUITE_P(Assets, BundlePrefabFailureTest,
                         ::testing::Values(PrefabFailureCase{"ShopPanel", "has no prefab 'ShopPanel'"},
                                           PrefabFailureCase{"Bad", "is not a JSON object"},
                                           PrefabFailureCase{"", "has no prefab ''"}),
    [](const auto& info) { return testnames::Identifier(info.param.Asked); });

TEST_F(BundleTest, AnAssetMissingFromTheBundleFailsAtOnce)
{
    auto bundle = OpenFixture("prefab_ui_tile");
    ASSERT_NE(bundle, nullptr);
    WorkerGate gate; // the worker is busy, yet the answer needs no worker
    auto request = bundle->LoadPrefabAsync("ShopPanel");
    // No frame has been ticked and the workers are held, so a request that needed either would
    // still be pending here.
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->HasError());
}

TEST_F(BundleTest, ADamagedEntryIsReportedWhenItIsRead)
{
    std::string bytes = ReadAll(BuildFixture("prefab_ui_tile"));
    // The first local entry ("Bad.prefab.json"): flip a byte of its compressed data.
    ASSERT_EQ(bytes.compare(0, 4, "PK\x03\x04"), 0);
    // In a ZIP local header, bytes 26 and 27 hold the name length and 28 and 29 the extra field
    // length, low byte first. "Bad.prefab.json" has 15 characters, stored as 15 and 0. The casts
    // matter because plain char may be signed, and a byte above 127 would turn negative.
    const auto nameLength = static_cast<unsigned char>(bytes[26]) | (static_cast<unsigned char>(bytes[27]) << 8);
    const auto extraLength = static_cast<unsigned char>(bytes[28]) | (static_cast<unsigned char>(bytes[29]) << 8);
    ASSERT_EQ(bytes.substr(30, static_cast<std::size_t>(nameLength)), "Bad.prefab.json");
    // The data begins after the 30 header bytes, the name and the extra field; the 1 picks its
    // second byte. With a name of 15 and no extra field that is offset 46. XOR with a value other
    // than zero is certain to change the byte.
    bytes[static_cast<std::size_t>(30 + nameLength + extraLength + 1)] ^= 0x5A;
    WriteAll(m_Root / "damaged", bytes);

    auto opened = AssetBundle::LoadFromFile((m_Root / "damaged").string());
    ASSERT_TRUE(opened.Ok()) << opened.Error; // the directory is intact
    // Opening succeeded because the damage lies in one entry's data, so the fault can only come up
    // when that entry is read.
    auto request = opened.Bundle->LoadPrefabAsync("bad");
    ASSERT_GE(PollUntilDone(*request), 0);
    EXPECT_EQ(request->GetPrefab(), nullptr);
    EXPECT_NE(request->GetError().find("cannot be read"), std::string::npos) << request->GetError();
    // The other entries still load.
    auto good = opened.Bundle->LoadPrefabAsync("winpanel");
    ASSERT_GE(PollUntilDone(*good), 0);
    EXPECT_NE(good->GetPrefab(), nullptr) << good->GetError();
}

// ---------------------------------------------------------------------------------------------
// Sprites

TEST_F(BundleTest, AllSpritesLoadInBundleOrderWithTheirSettings)
{
    auto bundle = OpenFixture("atlas/sundry");
    ASSERT_NE(bundle, nullptr);
    LogCapture log;
    // Declared outside the block so that the request outlives the gate. Dropped inside it, the
    // load would be given up before it ran.
    std::unique_ptr<AssetBundleRequest> request;
    {
        WorkerGate gate;
        request = bundle->LoadAllSpritesAsync();
        m_Engine->Tick(2);
        EXPECT_FALSE(request->IsDone());
        EXPECT_TRUE(request->GetSprites().empty());
    }
    ASSERT_GE(PollUntilDone(*request), 0);
    // One picture that cannot be decoded does not fail the whole request; the others are still
    // delivered, so callers see the loss in the log and in the list.
    EXPECT_FALSE(request->HasError());

    const auto sprites = request->GetSprites();
    std::vector<std::string> names;
    for (const auto& s : sprites)
        names.push_back(s->GetName());
    // The undecodable picture is left out and logged; names keep their case.
    EXPECT_EQ(names, (std::vector<std::string>{"Coin", "Frame", "Gem", "Star"}));
    EXPECT_TRUE(log.Contains("'Broken' is not a picture"));

    const Sprite& coin = *sprites[0];
    // Coin has no settings file in the bundle, so these are the defaults: a centred pivot, the
    // standard scale and no border.
    EXPECT_EQ(coin.GetPixelSize(), (Vec2{8, 6}));
    EXPECT_EQ(coin.GetPivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(coin.GetPixelsPerUnit(), Sprite::DEFAULT_PIXELS_PER_UNIT);
    EXPECT_TRUE(coin.GetBorder().IsZero());

    const Sprite& frame = *sprites[1];
    EXPECT_EQ(frame.GetPivot(), (Vec2{0.5f, 0.0f}));
    EXPECT_EQ(frame.GetBorder(), (SpriteBorder{3, 4, 3, 4}));
    EXPECT_FLOAT_EQ(frame.GetPixelsPerUnit(), 50.0f);
    // Size in units is pixels divided by pixels per unit: 12 / 50 = 0.24 on each side.
    EXPECT_EQ(frame.GetSize(), (Vec2{12.0f / 50.0f, 12.0f / 50.0f}));

    // Gem was drawn from SVG at its reference size, with its colour.
    const Sprite& gem = *sprites[2];
    ASSERT_EQ(gem.GetPixelSize(), (Vec2{40, 40}));
    auto pixels = gem.GetTexture()->ReadPixels();
    ASSERT_TRUE(pixels.has_value());
    // The middle of the 40 x 40 picture, away from its edges. The tolerance of 2 per channel
    // leaves room for rounding when the SVG is drawn.
    Rgba8 centre = pixels->At(20, 20);
    EXPECT_EQ(centre.a, 255);
    EXPECT_NEAR(centre.r, 0x3f, 2);
    EXPECT_NEAR(centre.g, 0xd0, 2);
    EXPECT_NEAR(centre.b, 0xff, 2);
}

TEST_F(BundleTest, ABundleWithoutPicturesGivesNoSprites)
{
    auto bundle = OpenFixture("prefab_ui_tile");
    ASSERT_NE(bundle, nullptr);
    auto request = bundle->LoadAllSpritesAsync();
    ASSERT_GE(PollUntilDone(*request), 0);
    EXPECT_TRUE(request->GetSprites().empty());
    // Finding no pictures is a valid result for a load of all sprites, unlike asking for one
    // missing asset by name, which ends with an error.
    EXPECT_FALSE(request->HasError());
}

TEST_F(BundleTest, BrokenSpriteSettingsAreLoggedAndDefaultsUsed)
{
    const fs::path source = m_Root / "src/bad_settings";
    fs::create_directories(source);
    fs::copy_file(FIXTURES / "src/atlas/sundry/Coin.png", source / "Coin.png");
    // One good setting between two bad ones. The pivot is a word where two numbers are expected,
    // and the region of 100 x 100 reaches beyond the 8 x 6 picture.
    WriteAll(source / "Coin.sprite.json", R"({ "pivot": "middle", "pixelsPerUnit": 32, "region": [0, 0, 100, 100] })");
    ASSERT_TRUE(BundleBuilder::Build(source.string(), (m_Root / "bad_settings").string()).Ok);
    auto bundle = AssetBundle::LoadFromFile((m_Root / "bad_settings").string()).Bundle;
    ASSERT_NE(bundle, nullptr);
    LogCapture log;
    auto request = bundle->LoadAllSpritesAsync();
    ASSERT_GE(PollUntilDone(*request), 0);
    ASSERT_EQ(request->GetSprites().size(), 1u);
    const Sprite& coin = *request->GetSprites()[0];
    EXPECT_EQ(coin.GetPivot(), (Vec2{0.5f, 0.5f}));
    // Each setting is judged on its own: the valid scale of 32 is used, while the pivot falls back
    // to the centre and the bad region is ignored, leaving the full 8 x 6.
    EXPECT_FLOAT_EQ(coin.GetPixelsPerUnit(), 32.0f);
    EXPECT_EQ(coin.GetPixelSize(), (Vec2{8, 6}));
    EXPECT_TRUE(log.Contains("'pivot' is not a list of 2 numbers"));
    EXPECT_TRUE(log.Contains("'region' lies outside the picture"));
}

TEST_F(BundleTest, ASpriteCanBeLoadedAtOnceByName)
{
    auto bundle = OpenFixture("atlas/sundry");
    ASSERT_NE(bundle, nullptr);
    std::string error;
    // Returns the sprite directly, with no request to poll and no frame to tick. The lookup
    // ignores case, and the sprite keeps its source name "Frame".
    auto frame = bundle->LoadSprite("FRAME", error);
    ASSERT_NE(frame, nullptr) << error;
    EXPECT_EQ(frame->GetName(), "Frame");
    EXPECT_FLOAT_EQ(frame->GetPixelsPerUnit(), 50.0f);
    // "notes" is in the bundle, but as a text file. Asking for it as a sprite gives the same error
    // as a name that is not there.
    EXPECT_EQ(bundle->LoadSprite("notes", error), nullptr);
    EXPECT_NE(error.find("has no sprite 'notes'"), std::string::npos);
}

TEST_F(BundleTest, SceneFilesNameBundleSpritesByBundlePathAndName)
{
    BuildFixture("atlas/sundry");
    // The root is the folder that BuildFixture writes into, so "atlas/sundry/Coin" splits into the
    // bundle file "atlas/sundry" below it and the sprite "Coin" inside.
    BundleSpriteSource::Install((m_Root / "Bundle/UI").string());
    auto coin = SpriteResolver::Resolve("atlas/sundry/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetPixelSize(), (Vec2{8, 6}));
    // Shared while in use.
    EXPECT_EQ(SpriteResolver::Resolve("atlas/sundry/coin").get(), coin.get());

    LogCapture log;
    EXPECT_EQ(SpriteResolver::Resolve("atlas/sundry/Nothing"), nullptr);
    EXPECT_TRUE(log.Contains("has no sprite 'Nothing'"));
    // Names that are no bundle are left to the files; unsafe ones are refused.
    EXPECT_EQ(BundleSpriteSource::Find("Art/tile_face.png"), nullptr);
    EXPECT_EQ(BundleSpriteSource::Find("../atlas/sundry/Coin"), nullptr);
    // The installed source is not tied to the fixture, so it is removed here, before teardown
    // deletes the folder it points to.
    BundleSpriteSource::Uninstall();
    EXPECT_EQ(BundleSpriteSource::Find("atlas/sundry/Coin"), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Files and unloading

TEST_F(BundleTest, OtherFilesAreReadAsBytes)
{
    auto bundle = OpenFixture("atlas/sundry");
    ASSERT_NE(bundle, nullptr);
    std::string error;
    // The name is given without its ".txt" ending and in any case, as for prefabs and sprites.
    auto notes = bundle->ReadFile("Notes", error);
    ASSERT_TRUE(notes.has_value()) << error;
    EXPECT_EQ(*notes, "credits: fixture art\n");
    EXPECT_FALSE(bundle->ReadFile("coin", error).has_value()); // a sprite, not a file
    EXPECT_NE(error.find("has no file 'coin'"), std::string::npos);
}

TEST_F(BundleTest, UnloadKeepsLoadedAssetsAndRunningLoadsButRefusesNewOnes)
{
    auto bundle = OpenFixture("prefab_ui_tile");
    ASSERT_NE(bundle, nullptr);
    auto loaded = bundle->LoadPrefabAsync("winpanel");
    ASSERT_GE(PollUntilDone(*loaded), 0);
    std::unique_ptr<AssetBundleRequest> running;
    {
        // Guarantees that the second load is still waiting when the bundle is unloaded; without
        // the gate it might already have finished, and the test would prove less.
        WorkerGate gate;
        running = bundle->LoadPrefabAsync("losepanel");
        bundle->Unload();
    }
    EXPECT_FALSE(bundle->IsLoaded());
    ASSERT_GE(PollUntilDone(*running), 0);
    EXPECT_NE(running->GetPrefab(), nullptr) << running->GetError();
    // The prefab fetched before the unload still works as a template, so a caller may unload a
    // bundle and keep what it loaded.
    EXPECT_NE(loaded->GetPrefab()->Instantiate(), nullptr);

    auto refused = bundle->LoadPrefabAsync("winpanel");
    // Checked without ticking a frame: an unloaded bundle refuses at once, with a finished request
    // that carries the error, not a null pointer.
    EXPECT_TRUE(refused->IsDone());
    EXPECT_NE(refused->GetError().find("was unloaded"), std::string::npos);
    auto sprites = bundle->LoadAllSpritesAsync();
    EXPECT_TRUE(sprites->IsDone());
    EXPECT_TRUE(sprites->HasError());
}

TEST_F(BundleTest, ARequestDroppedBeforeItRunsDoesNoWork)
{
    auto bundle = OpenFixture("atlas/sundry");
    ASSERT_NE(bundle, nullptr);
    LogCapture log;
    {
        // Declared before the request, so it is destroyed after it. The request is therefore gone
        // before the workers are let go, which is the order this test depends on.
        WorkerGate gate;
        auto request = bundle->LoadAllSpritesAsync();
    }
    // Lets the workers deal with whatever is still queued. Without this wait, the check below
    // could pass just because the load had not started yet.
    AssetWorker::Instance().WaitIdle();
    // The broken picture would have been logged had the load run.
    EXPECT_FALSE(log.Contains("'Broken' is not a picture"));
}

// ---------------------------------------------------------------------------------------------
// The bundle root

TEST_F(BundleTest, TheRootIsChosenBySettingThenEnvironmentThenTheBuild)
{
    const std::string built = Bundles::BuiltRoot();
    EXPECT_EQ(built, std::string(VORTA_BINARY_DIR) + "/StreamingAssets");
    // A value inherited from the shell would win over the built-in root and make the next check
    // depend on the machine.
    unsetenv(Bundles::ROOT_VARIABLE);
    Bundles::SetRoot("");
    EXPECT_EQ(Bundles::Root(), built);
    setenv(Bundles::ROOT_VARIABLE, "/opt/vorta/StreamingAssets/", 1);
    // The closing slash is dropped, so a path can be joined on with a single slash.
    EXPECT_EQ(Bundles::Root(), "/opt/vorta/StreamingAssets");
    Bundles::SetRoot("/data/StreamingAssets");
    // The variable is still set at this point, so this shows that the setting outranks it.
    EXPECT_EQ(Bundles::Root(), "/data/StreamingAssets");
    Bundles::SetRoot("");
    // The environment belongs to the whole process, so the variable is removed again for the tests
    // that run later.
    unsetenv(Bundles::ROOT_VARIABLE);
    EXPECT_EQ(Bundles::Root(), built);
}

} // namespace
