/*
 * Exercises sound loading and playback through AudioClip, AudioSource and AudioDevice without
 * audio hardware, because the environment selects SDL's dummy driver before the device opens. The
 * fixture gives each test its own temporary folder with two generated WAV files and a copied OGG,
 * points the shipped-data path at it and opens the one shared device. Tests then create sources in
 * a fresh engine, start and stop voices, and compare what a source reports with the device's own
 * count. Playback runs in real time, so tests that need a playing voice mostly use the 3-second
 * clip, and tests that need an ending poll for it.
 */
#include <gtest/gtest.h>

#include "tests/ParamNames.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "tests/engine/EngineFixture.h"

using namespace orbis;
using orbis::testing_support::TestEngine;

namespace
{

const std::string FIXTURES = std::string(VORTA_TEST_FIXTURES) + "/engine/audio";
// How long a test waits for a short clip to end under the dummy driver before it gives up.
constexpr double END_WAIT_SECONDS = 5.0;

// Writes a 16-bit mono PCM WAV file with a sine tone.
void WriteWav(const std::string& path, double seconds, int rate = 22050)
{
    // The cast drops a part frame. At the default rate 0.1 seconds gives 2205 frames and 4410 data
    // bytes, and 3 seconds gives 66150 frames.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the integer's bytes as they lie in memory. WAV fields are little-endian,
    // so the header comes out right on a little-endian host.
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out the 8 bytes of the tag and the size itself: the header is 44 bytes,
    // so 36 remain plus the samples, or 4446 for the 0.1-second clip.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long: PCM, one channel, the sample rate, bytes per second
    // (22050 * 2 = 44100), 2 bytes per frame and 16 bits per sample. These must agree with each
    // other and with the mono samples written below.
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i)
    {
        // A peak of 8000 stays well inside the 16-bit range, so the cast cannot overflow.
        auto sample = static_cast<std::int16_t>(8000.0 * std::sin(2.0 * 3.14159265 * 440.0 * i / rate));
        out.write(reinterpret_cast<const char*>(&sample), 2);
    }
}

// Polls a condition in real time (the dummy driver mixes in real time) until it holds or time runs out.
template <class Fn>
bool WaitFor(Fn&& condition, double seconds = END_WAIT_SECONDS)
{
    // The steady clock keeps the limit right even if the system time is changed while waiting.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (condition())
        {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last check catches a condition that became true during the final sleep, and gives a real
    // answer when the limit is zero.
    return condition();
}

// Holds the files, the engine and the open device that a test needs. gtest builds a new object per
// test, so no source or folder carries over, but AudioDevice is a process-wide instance.
class AudioTest : public ::testing::Test
{
protected:
    // The driver must be chosen before SetUp opens the device. AudioBadClipTest inherits this
    // function and runs it for its own suite too, so one process can register the components
    // twice.
    static void SetUpTestSuite()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        RegisterAudioComponents();
    }

    void SetUp() override
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterized tests have a slash in their name, which would otherwise be taken as a
        // subfolder.
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        m_Folder = std::filesystem::temp_directory_path() / ("orbis_audio_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::create_directories(m_Folder / "Audio");
        WriteWav(Path("Audio/short.wav"), 0.1);
        WriteWav(Path("Audio/long.wav"), 3.0);
        // With no options given, copy_file throws if the target exists, so the folder has to be
        // new for this test.
        std::filesystem::copy_file(FIXTURES + "/tone.ogg", Path("Audio/tone.ogg"));
        Platform::SetShippedDataPath(m_Folder.string());
        ASSERT_TRUE(AudioDevice::Instance().Open());
    }

    void TearDown() override
    {
        // The engine goes first, while the data path and the files are still in place. Left to the
        // member's destructor, it would outlive both.
        m_Engine.reset();
        Platform::SetShippedDataPath("");
        std::filesystem::remove_all(m_Folder);
    }

    std::string Path(const std::string& relative) const { return (m_Folder / relative).string(); }
    // The returned reference belongs to a new scene object and is valid only as long as that
    // object lives. Repeated calls give separate objects that share the name "Speaker".
    AudioSource& MakeSource()
    {
        return SceneObject::Create("Speaker").AddComponent<AudioSource>();
    }

    std::filesystem::path m_Folder;
    std::unique_ptr<TestEngine> m_Engine = std::make_unique<TestEngine>();
};

TEST_F(AudioTest, LoadsWavAndOggWithTheirLengths)
{
    auto wav = AudioClip::Load(Path("Audio/short.wav"));
    auto ogg = AudioClip::Load(Path("Audio/tone.ogg"));
    ASSERT_NE(wav, nullptr);
    ASSERT_NE(ogg, nullptr);
    EXPECT_EQ(wav->GetName(), "short");
    EXPECT_EQ(ogg->GetName(), "tone");
    // Lengths survive the conversion to the device's own rate and format.
    EXPECT_NEAR(wav->GetLength(), 0.1f, 0.01f);
    EXPECT_NEAR(ogg->GetLength(), 0.25f, 0.02f);
}

// Both handles are held at once, so the test asks for sharing while a clip is in use and says
// nothing about a clip that has been let go.
TEST_F(AudioTest, TheSamePathLoadedTwiceSharesOneClip)
{
    auto first = AudioClip::Load(Path("Audio/short.wav"));
    auto second = AudioClip::Load(Path("Audio/short.wav"));
    EXPECT_EQ(first.get(), second.get());
}

// One file that must not load: its path relative to the test folder, and a piece of the log text
// expected for it.
struct BadClipCase
{
    const char* File;
    const char* Logged;
};

// gtest finds this by argument lookup and prints the path in its reports; without it the struct
// would appear as raw bytes.
void PrintTo(const BadClipCase& c, std::ostream* os) { *os << c.File; }

class AudioBadClipTest : public AudioTest, public ::testing::WithParamInterface<BadClipCase>
{
};

// The junk file is copied for both cases, so the other one fails because its own file is absent.
// Capturing starts before the load, or the message would be missed.
TEST_P(AudioBadClipTest, GivesNoClipAndSaysWhy)
{
    std::filesystem::copy_file(FIXTURES + "/junk.wav", Path("Audio/junk.wav"));
    LogCapture log;
    EXPECT_EQ(AudioClip::Load(Path(GetParam().File)), nullptr);
    EXPECT_TRUE(log.Contains(GetParam().Logged)) << GetParam().File;
}

// gtest allows only letters, digits and underscores in these names, so the slash and dot of a path
// cannot be used as they are.
INSTANTIATE_TEST_SUITE_P(Files, AudioBadClipTest,
                         ::testing::Values(BadClipCase{"Audio/missing.wav", "no sound file"},
                                           BadClipCase{"Audio/junk.wav", "is not a WAV or OGG sound"}),
    [](const auto& info) { return testnames::Identifier(info.param.File); });

// The 3-second clip cannot run out between the calls, so it is Stop that ends it. The device's
// count must fall to zero as well, which shows the voice was released and not merely forgotten by
// the source.
TEST_F(AudioTest, PlayThenStop)
{
    AudioSource& source = MakeSource();
    source.SetClip(AudioClip::Load(Path("Audio/long.wav")));
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(AudioDevice::Instance().PlayingCount(), 0);
}

// A second Play must replace the running main voice: the count stays at 1, where layering would
// give 2.
TEST_F(AudioTest, PlayAgainRestartsTheOneMainVoice)
{
    AudioSource& source = MakeSource();
    source.SetClip(AudioClip::Load(Path("Audio/long.wav")));
    source.Play();
    source.Play();
    EXPECT_EQ(source.PlayingVoiceCount(), 1);
    EXPECT_EQ(AudioDevice::Instance().PlayingCount(), 1);
}

// One main voice and two one-shots make 3. Stop has to reach the one-shots too, though the
// source's clip was never set to the second sound.
TEST_F(AudioTest, OneShotsLayerOverTheMainClipAndStopEndsThemAll)
{
    AudioSource& source = MakeSource();
    auto clip = AudioClip::Load(Path("Audio/long.wav"));
    source.SetClip(clip);
    source.Play();
    source.PlayOneShot(clip, 0.5f);
    source.PlayOneShot(AudioClip::Load(Path("Audio/tone.ogg")));
    EXPECT_EQ(source.PlayingVoiceCount(), 3);
    source.Stop();
    EXPECT_EQ(source.PlayingVoiceCount(), 0);
    EXPECT_EQ(AudioDevice::Instance().PlayingCount(), 0);
}

// Asks for four voices more than the device starts with, so a fixed pool would drop some. The long
// clip keeps the early ones playing until the count is read.
TEST_F(AudioTest, MoreOneShotsThanChannelsOpenMoreChannels)
{
    AudioSource& source = MakeSource();
    auto clip = AudioClip::Load(Path("Audio/long.wav"));
    const int count = AudioDevice::INITIAL_CHANNELS + 4;
    for (int i = 0; i < count; ++i)
    {
        source.PlayOneShot(clip);
    }
    EXPECT_EQ(source.PlayingVoiceCount(), count);
    EXPECT_GE(AudioDevice::Instance().ChannelCount(), count);
    source.Stop();
}

// Both sources play the same 0.1-second clip, so the loop flag is what separates them.
TEST_F(AudioTest, AShortClipEndsByItselfAndALoopedOneDoesNot)
{
    AudioSource& once = MakeSource();
    once.SetClip(AudioClip::Load(Path("Audio/short.wav")));
    AudioSource& looped = MakeSource();
    looped.SetClip(AudioClip::Load(Path("Audio/short.wav")));
    looped.SetLoop(true);
    once.Play();
    looped.Play();
    EXPECT_TRUE(WaitFor([&] { return !once.IsPlaying(); }));
    EXPECT_TRUE(looped.IsPlaying());
    looped.Stop();
}

TEST_F(AudioTest, ASourceDoesNotClaimAVoiceThatEndedAndWasReused)
{
    AudioSource& first = MakeSource();
    first.SetClip(AudioClip::Load(Path("Audio/short.wav")));
    first.Play();
    ASSERT_TRUE(WaitFor([&] { return !first.IsPlaying(); }));
    // The freed channel goes to another source; the first one must not read it as its own.
    AudioSource& second = MakeSource();
    second.SetClip(AudioClip::Load(Path("Audio/long.wav")));
    second.Play();
    EXPECT_FALSE(first.IsPlaying());
    // Stopping the first source must not reach through its old voice and silence the channel's new
    // user.
    first.Stop();
    EXPECT_TRUE(second.IsPlaying());
    second.Stop();
}

// Volume is clamped to the range 0 to 1, so 1.7 reads back as 1 and -0.2 as 0, while a pitch of
// 1.25 is kept unchanged.
TEST_F(AudioTest, VolumeAndPitchAreKeptAsValues)
{
    AudioSource& source = MakeSource();
    source.SetVolume(1.7f);
    EXPECT_FLOAT_EQ(source.GetVolume(), 1.0f);
    source.SetVolume(-0.2f);
    EXPECT_FLOAT_EQ(source.GetVolume(), 0.0f);
    source.SetPitch(1.25f);
    EXPECT_FLOAT_EQ(source.GetPitch(), 1.25f);
}

TEST_F(AudioTest, ChangingTheClipStopsTheMainVoiceOnly)
{
    AudioSource& source = MakeSource();
    auto clip = AudioClip::Load(Path("Audio/long.wav"));
    source.SetClip(clip);
    source.Play();
    source.PlayOneShot(clip);
    source.SetClip(AudioClip::Load(Path("Audio/tone.ogg")));
    // Two voices were playing. The main one ends and the one-shot stays, leaving 1; the new clip
    // does not start by itself, or this would be 2.
    EXPECT_EQ(source.PlayingVoiceCount(), 1);
    source.Stop();
}

// Deactivating silences a source at once, while destruction waits for the end of the frame and so
// needs a Tick. After that Tick the second reference is dead, which is why the device is asked for
// the count.
TEST_F(AudioTest, DeactivatingOrDestroyingTheObjectSilencesIt)
{
    auto clip = AudioClip::Load(Path("Audio/long.wav"));
    AudioSource& deactivated = MakeSource();
    deactivated.SetClip(clip);
    deactivated.Play();
    AudioSource& destroyed = MakeSource();
    destroyed.SetClip(clip);
    destroyed.Play();
    deactivated.GetSceneObject().SetActive(false);
    EXPECT_FALSE(deactivated.IsPlaying());
    Destroy(destroyed.GetSceneObject());
    m_Engine->Tick();
    EXPECT_EQ(AudioDevice::Instance().PlayingCount(), 0);
}

// The clip path is resolved against the shipped-data folder set in SetUp. No Tick runs before the
// check, so playback has to begin during Instantiate itself.
TEST_F(AudioTest, APrefabSourceLoadsItsClipFromTheShippedDataAndPlaysOnAwake)
{
    auto tree = Prefab::Json::parse(R"({
        "name": "Music",
        "components": [ { "type": "AudioSource",
                          "fields": { "clip": "Audio/long.wav", "volume": 0.4, "loop": true, "playOnAwake": true } } ]
    })");
    SceneObject* object = Prefab::Instantiate(tree, nullptr, "music.prefab");
    ASSERT_NE(object, nullptr);
    auto* source = object->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->GetClip(), nullptr);
    EXPECT_EQ(source->GetClip()->GetName(), "long");
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.4f);
    EXPECT_TRUE(source->GetLoop());
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
}

TEST_F(AudioTest, APrefabSourceWithoutPlayOnAwakeStaysSilent)
{
    auto tree = Prefab::Json::parse(R"({
        "name": "Click",
        "components": [ { "type": "AudioSource", "fields": { "clip": "Audio/short.wav", "playOnAwake": false } } ]
    })");
    SceneObject* object = Prefab::Instantiate(tree, nullptr, "click.prefab");
    ASSERT_NE(object, nullptr);
    auto* source = object->GetComponent<AudioSource>();
    // The clip must be present, otherwise the silence checked next would prove nothing about
    // playOnAwake.
    ASSERT_NE(source->GetClip(), nullptr);
    EXPECT_FALSE(source->IsPlaying());
}

// The data folder is narrowed to "Audio", and a valid WAV is placed beside it. Since that file
// exists and could be decoded, a null clip can only come from the path being refused. The object
// and its component are still built.
TEST_F(AudioTest, AClipPathLeavingTheShippedDataIsRefused)
{
    std::filesystem::create_directories(m_Folder / "outside");
    WriteWav((m_Folder / "outside/secret.wav").string(), 0.1);
    Platform::SetShippedDataPath((m_Folder / "Audio").string());
    auto tree = Prefab::Json::parse(R"({
        "name": "Sneaky",
        "components": [ { "type": "AudioSource", "fields": { "clip": "../outside/secret.wav" } } ]
    })");
    LogCapture log;
    SceneObject* object = Prefab::Instantiate(tree, nullptr, "sneaky.prefab");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<AudioSource>()->GetClip(), nullptr);
    EXPECT_TRUE(log.Contains("leaves the shipped-data folder"));
}

TEST_F(AudioTest, WithoutASoundCardTheDeviceFallsBackToTheDummyDriver)
{
    // An already open device would keep its working driver, so it is closed to make the module
    // open it afresh.
    AudioDevice::Instance().Close();
    // A fallback earlier in this process left its override behind.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    setenv("SDL_AUDIODRIVER", "no_such_sound_card", 1);
    LogCapture log;
    AudioModule module;
    // The module has made its attempt by now, so the variable goes back to the dummy driver for
    // the tests that follow in this process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(module.IsOpen());
    EXPECT_EQ(AudioDevice::Instance().DriverName(), "dummy");
    EXPECT_TRUE(log.Contains("using the silent dummy driver"));
    // Clips play as they would on a sound card.
    AudioSource& source = MakeSource();
    source.SetClip(AudioClip::Load(Path("Audio/short.wav")));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(WaitFor([&] { return !source.IsPlaying(); }));
}

} // namespace
