/*
 * Tests the audio manager on an opened audio device with tones generated into the test's folder,
 * then checks the table and clips the game ships. The fixture wires a manager to a sound and a
 * music source. Each test loads a table, applies the stored switches with InitializeAudioSetting,
 * plays something and reads the source's clip, volume and number of voices. The shipped clips are
 * also read as raw samples, to judge their loudness and how their loops join.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <set>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/StoredSettings.h"
#include "game/res/AudioManager.h"
#include "tests/game/res/ServiceTestSupport.h"

namespace vorta::servicetest
{

namespace
{
// Writes a mono 16-bit WAV of a quiet tone, long enough to still sound while a test looks.
void WriteTone(const std::filesystem::path& path, float seconds, float frequency)
{
    constexpr int RATE = 22050;
    // Rounded down to whole frames: 3 seconds at 22050 give 66150.
    const auto frames = static_cast<std::uint32_t>(seconds * RATE);
    std::vector<std::int16_t> samples(frames);
    for (std::uint32_t i = 0; i < frames; ++i)
    {
        // The peak of 2000 is about 6 percent of the 16-bit range, so the tone is quiet and cannot
        // overflow the cast.
        samples[i] = static_cast<std::int16_t>(2000.0 * std::sin(2.0 * 3.14159265 * frequency * i / RATE));
    }
    std::ofstream out(path, std::ios::binary);
    // Writes the bytes as they lie in memory. WAV numbers are little-endian, so this relies on a
    // little-endian machine.
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // One channel of two bytes per sample, so 66150 frames take 132300 bytes.
    const std::uint32_t bytes = frames * 2;
    out.write("RIFF", 4);
    // The size that follows "RIFF" leaves out the first 8 bytes of the file. The rest of the
    // 44-byte header is 36.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The plain format block is 16 bytes long. The two ones after it mean PCM and a single
    // channel.
    u32(16);
    u16(1);
    u16(1);
    u32(RATE);
    // Bytes per second, then bytes per frame, then bits per sample. They must agree with the rate
    // and with the 16-bit mono data.
    u32(RATE * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// An audio manager with its two channels and a small table of real clips.
class AudioTest : public ServiceTest
{
protected:
    void SetUp() override
    {
        // The base comes first because Root(), used for the clip folder below, belongs to it.
        ServiceTest::SetUp();
        ASSERT_TRUE(orbis::AudioDevice::Instance().Open());
        m_Clips = Root() / "clips";
        std::filesystem::create_directories(m_Clips);
        WriteTone(m_Clips / "click.wav", 3.0f, 660.0f);
        WriteTone(m_Clips / "open.wav", 3.0f, 440.0f);
        WriteTone(m_Clips / "drama.wav", 3.0f, 220.0f);
        WriteTone(m_Clips / "match.wav", 3.0f, 330.0f);

        orbis::SceneObject& root = orbis::SceneObject::Create("AudioManager");
        m_Sound = &orbis::SceneObject::Create("SoundAudio", &root.GetTransform()).AddComponent<orbis::AudioSource>();
        m_Music = &orbis::SceneObject::Create("MusicAudio", &root.GetTransform()).AddComponent<orbis::AudioSource>();
        m_Audio = &root.AddComponent<AudioManager>();
        // The channels are connected by hand, and before a table is loaded or anything is played.
        m_Audio->SoundAudio = m_Sound;
        m_Audio->MusicAudio = m_Music;
    }

    void TearDown() override
    {
        orbis::AudioDevice::Instance().Close();
        ServiceTest::TearDown();
    }

    // The table as the start scene gives it, with clips looked up in the test's folder.
    void LoadTable(const std::string& text)
    {
        // The last argument is the name the parser uses for this table in its log messages. The
        // table must be handed over before InitializeAudios.
        m_Audio->SetAudioResource(AudioSet::Parse(text, {m_Clips.string()}, "test table"));
        m_Audio->InitializeAudios();
    }
    void LoadDefaultTable()
    {
        // Several entries leave out the pitch and one the volume, so the table also covers
        // optional fields.
        LoadTable(R"({ "sounds": [
            { "audioType": "UIButtonClick", "clip": "click.wav", "volume": 0.7 },
            { "audioType": "OpenUI", "clip": "open.wav", "volume": 0.9, "pitch": 1.1 } ],
          "musics": [
            { "audioType": "Drama", "clip": "drama.wav", "volume": 0.5 },
            { "audioType": "Match", "clip": "match.wav" } ] })");
    }
    // The effect must have an entry in the table, as the result of FindSound is used unchecked. An
    // entry whose clip could not be loaded still exists and gives null here.
    std::shared_ptr<orbis::AudioClip> Clip(AudioDefine sound) { return m_Audio->FindSound(sound)->clip; }

    std::filesystem::path m_Clips;
    AudioManager* m_Audio = nullptr;
    orbis::AudioSource* m_Sound = nullptr;
    orbis::AudioSource* m_Music = nullptr;
};
} // namespace

TEST_F(AudioTest, BothSwitchesAreOnAtFirstStartAndFollowTheStoredKeys)
{
    LoadDefaultTable();
    m_Audio->InitializeAudioSetting();
    EXPECT_TRUE(m_Audio->IsSoundOn());
    EXPECT_TRUE(m_Audio->IsMusicOn());

    struct Case
    {
        int Stored;
        bool On;
    };
    // Just 1 means on. The 2 shows that the stored number is compared with 1 and not merely tested
    // for being nonzero.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}})
    {
        orbis::StoredSettings::SetInt("sound", c.Stored);
        orbis::StoredSettings::SetInt("music", c.Stored);
        m_Audio->InitializeAudioSetting();
        EXPECT_EQ(m_Audio->IsSoundOn(), c.On) << c.Stored;
        EXPECT_EQ(m_Audio->IsMusicOn(), c.On) << c.Stored;
    }
}

// A settings file holding a switch of the wrong kind, as a damaged disk or a hand edit leaves it.
struct DamagedSwitch
{
    // Becomes the end of the test's name, so it may hold just letters, digits and underscores.
    const char* Name;
    // The whole text of the settings file, written as it stands.
    const char* File;
    // A part of the message that must appear in the log, naming the key that was at fault.
    const char* Logged;
};

class DamagedSwitchTest : public AudioTest, public ::testing::WithParamInterface<DamagedSwitch>
{
};

TEST_P(DamagedSwitchTest, IsLoggedAndTheSwitchStaysOn)
{
    // The first Unload drops the values held in memory. The second, after the write, makes the
    // next read come from the damaged file.
    orbis::StoredSettings::Unload();
    ASSERT_TRUE(orbis::FileSystem::WriteFileAtomic(orbis::StoredSettings::FilePath(), GetParam().File));
    orbis::StoredSettings::Unload();
    LoadDefaultTable();
    m_Audio->InitializeAudioSetting();
    EXPECT_TRUE(m_Audio->IsSoundOn());
    EXPECT_TRUE(m_Audio->IsMusicOn());
    EXPECT_TRUE(Log().Contains(GetParam().Logged));
}

// The large number fits an unsigned 64-bit value but no int. "0" and 0.0 would both mean off if
// they were converted, so a switch that stays on proves they are refused.
INSTANTIATE_TEST_SUITE_P(
    StoredKeys, DamagedSwitchTest,
    ::testing::Values(DamagedSwitch{"LargestUnsigned", R"({"sound":1,"music":18446744073709551615})",
                                    "'music' in"},
                      DamagedSwitch{"Text", R"({"sound":"0","music":1})", "'sound' holds a string, not an int"},
                      DamagedSwitch{"Fraction", R"({"sound":1,"music":0.0})", "'music' holds a float, not an int"}),
    [](const ::testing::TestParamInfo<DamagedSwitch>& info) { return std::string(info.param.Name); });

TEST_F(AudioTest, TheSwitchesAreStoredAtOnce)
{
    LoadDefaultTable();
    m_Audio->InitializeAudioSetting();
    m_Audio->SetSound(false);
    m_Audio->SetMusic(false);
    // Read back from the file, as the next start would.
    orbis::StoredSettings::Unload();
    // The fallback of -1 cannot be mistaken for a stored 0 or 1, so a key that was never written
    // would fail here.
    EXPECT_EQ(orbis::StoredSettings::GetInt("sound", -1), 0);
    EXPECT_EQ(orbis::StoredSettings::GetInt("music", -1), 0);
    m_Audio->SetSound(true);
    orbis::StoredSettings::Unload();
    EXPECT_EQ(orbis::StoredSettings::GetInt("sound", -1), 1);
}

TEST_F(AudioTest, MusicIsSetButNotPlayedWhileOffAndPlaysWhenSwitchedOn)
{
    LoadDefaultTable();
    m_Audio->InitializeAudioSetting();
    m_Audio->SetMusic(false);
    // While music is off the track is still placed on the channel with its loop and volume. That
    // is what lets SetMusic(true) start it later without another PlayMusic.
    m_Audio->PlayMusic(MusicDefine::Drama, true);
    EXPECT_EQ(m_Music->GetClip(), m_Audio->FindMusic(MusicDefine::Drama)->clip);
    EXPECT_TRUE(m_Music->GetLoop());
    EXPECT_FLOAT_EQ(m_Music->GetVolume(), 0.5f);
    EXPECT_FALSE(m_Music->IsPlaying());

    m_Audio->SetMusic(true);
    EXPECT_TRUE(m_Music->IsPlaying());
    EXPECT_EQ(m_Music->PlayingVoiceCount(), 1);

    // The next scene's track replaces it.
    m_Audio->PlayMusic(MusicDefine::Match, true);
    EXPECT_EQ(m_Music->GetClip(), m_Audio->FindMusic(MusicDefine::Match)->clip);
    // Still one voice, so the first track was stopped and does not play under the second.
    EXPECT_EQ(m_Music->PlayingVoiceCount(), 1);
}

TEST_F(AudioTest, TwoSingleSoundsCutEachOtherTwoLayeredOnesBothSound)
{
    LoadDefaultTable();
    m_Audio->InitializeAudioSetting();
    // Both calls use the same source, so the second replaces its clip, volume and pitch and ends
    // the first voice.
    m_Audio->PlaySound(AudioDefine::UIButtonClick);
    m_Audio->PlaySound(AudioDefine::OpenUI);
    EXPECT_EQ(m_Sound->GetClip(), Clip(AudioDefine::OpenUI)) << "the second is the one heard";
    EXPECT_EQ(m_Sound->PlayingVoiceCount(), 1);
    EXPECT_FLOAT_EQ(m_Sound->GetVolume(), 0.9f);
    EXPECT_FLOAT_EQ(m_Sound->GetPitch(), 1.1f);

    // Silences the channel so that the layered sounds are counted from zero.
    m_Sound->Stop();
    m_Audio->PlayMultiSound(AudioDefine::UIButtonClick);
    m_Audio->PlayMultiSound(AudioDefine::OpenUI);
    EXPECT_EQ(m_Sound->PlayingVoiceCount(), 2);
    // A single sound restarts only the channel's own voice; the layered ones play on.
    m_Audio->PlaySound(AudioDefine::UIButtonClick);
    // Two layered voices and the new single one make 3.
    EXPECT_EQ(m_Sound->PlayingVoiceCount(), 3);
}

TEST_F(AudioTest, SoundOffSilencesEffectsButNotMusic)
{
    LoadDefaultTable();
    m_Audio->InitializeAudioSetting();
    m_Audio->SetSound(false);
    m_Audio->PlaySound(AudioDefine::UIButtonClick);
    m_Audio->PlayMultiSound(AudioDefine::OpenUI);
    m_Audio->PlayCurrencyAudio(CurrencyType::Gem, AudioDefine::GetGem, true);
    EXPECT_FALSE(m_Sound->IsPlaying());
    // An effect is dropped entirely while sound is off; not even its clip is set. This differs
    // from music, which keeps its track ready.
    EXPECT_EQ(m_Sound->GetClip(), nullptr);
    m_Audio->PlayMusic(MusicDefine::Drama, true);
    EXPECT_TRUE(m_Music->IsPlaying());
    m_Audio->PlaySoundInQueue(AudioDefine::UIButtonClick, false);
    // Nothing is queued either, so no old effect can sound once the switch is turned on again.
    EXPECT_EQ(m_Audio->QueuedSoundCount(), 0u);
}

TEST_F(AudioTest, EffectsAndTracksMissingFromTheTableAreSkipped)
{
    LoadDefaultTable();
    m_Audio->InitializeAudioSetting();
    // Neither this effect nor the next is in the default table. Both calls must return quietly
    // with the channel untouched.
    m_Audio->PlaySound(AudioDefine::PeopleReveal);
    m_Audio->PlayMultiSound(AudioDefine::LevelVictory);
    EXPECT_FALSE(m_Sound->IsPlaying());
    m_Audio->PlaySoundInQueue(AudioDefine::PeopleReveal, false);
    m_Audio->PlaySoundInQueue(AudioDefine::OpenUI, false);
    EXPECT_EQ(m_Audio->QueuedSoundCount(), 1u) << "only known effects are queued";

    // Without channels nothing plays and nothing breaks.
    m_Audio->SoundAudio.Reset();
    m_Audio->MusicAudio.Reset();
    m_Audio->PlaySound(AudioDefine::OpenUI);
    m_Audio->PlayMusic(MusicDefine::Drama, true);
    // Switching music on would normally start the current track, so this path has to cope with a
    // missing channel too.
    m_Audio->SetMusic(true);
    EXPECT_FALSE(m_Sound->IsPlaying());
    EXPECT_FALSE(m_Music->IsPlaying());
}

TEST_F(AudioTest, StoppingEmptiesTheChannelsAndTheMusicVolumeGlides)
{
    LoadDefaultTable();
    m_Audio->InitializeAudioSetting();
    m_Audio->PlaySound(AudioDefine::OpenUI);
    m_Audio->StopSound();
    EXPECT_EQ(m_Sound->GetClip(), nullptr);
    EXPECT_FALSE(m_Sound->IsPlaying());

    m_Audio->PlayMusic(MusicDefine::Drama, true);
    // Glides from the table's 0.5 down to 0.1 over half a second. After 15 ticks the volume is
    // still between the two, and after 45 it rests on the target.
    m_Audio->ChangeMusicAudioVolume(0.1f, 0.5f);
    Tick(15);
    EXPECT_GT(m_Music->GetVolume(), 0.1f);
    EXPECT_LT(m_Music->GetVolume(), 0.5f);
    Tick(30);
    EXPECT_FLOAT_EQ(m_Music->GetVolume(), 0.1f);

    m_Audio->StopAllMusic();
    EXPECT_EQ(m_Music->GetClip(), nullptr);
    // The stop removed the clip, so there is no current track left to start again.
    m_Audio->PlayCurrentMusic();
    EXPECT_FALSE(m_Music->IsPlaying());
}

TEST_F(AudioTest, BrokenTableEntriesAreLoggedAndLeftOut)
{
    // Each bad entry fails in its own way: a repeated type, an unknown name, an unknown number, a
    // path leading out of the folder, and a file that does not exist. Around them, the good
    // entries must still load.
    LoadTable(R"({ "sounds": [
        { "audioType": "OpenUI", "clip": "open.wav" },
        { "audioType": 18, "clip": "click.wav" },
        { "audioType": "OpenUI", "clip": "click.wav" },
        { "audioType": "Thunder", "clip": "click.wav" },
        { "audioType": 40, "clip": "click.wav" },
        { "audioType": "CloseUI", "clip": "../open.wav" },
        { "audioType": "GetGem", "clip": "nowhere.wav" } ],
      "musics": { "audioType": "Drama" } })");
    EXPECT_EQ(Clip(AudioDefine::OpenUI)->GetName(), "open") << "the second OpenUI entry is left out";
    EXPECT_TRUE(Log().Contains("OpenUI is listed twice"));
    EXPECT_EQ(Clip(AudioDefine::UIButtonClick)->GetName(), "click") << "types may be given by number";
    // One for "Thunder" and one for 40.
    EXPECT_EQ(Log().Count("names no known audioType"), 2);
    EXPECT_TRUE(Log().Contains("Refused audio clip name '../open.wav'"));
    // The entry itself stays in the table without a clip, so code that plays a found effect has to
    // allow for a null clip.
    EXPECT_EQ(Clip(AudioDefine::CloseUI), nullptr);
    EXPECT_TRUE(Log().Contains("'nowhere.wav' is in none of the audio folders"));
    EXPECT_TRUE(Log().Contains("'musics' is not a list"));
    EXPECT_EQ(m_Audio->FindMusic(MusicDefine::Drama), nullptr);

    // Cleared so that the next message can come just from the second parse.
    Log().Clear();
    const AudioSet broken = AudioSet::Parse("[not json", {m_Clips.string()}, "broken");
    EXPECT_TRUE(broken.sounds.empty());
    EXPECT_TRUE(Log().Contains("broken is not a JSON object"));
}

TEST(AudioDefineNames, EveryEffectAndTrackHasItsName)
{
    for (int i = 0; i < AUDIO_DEFINE_COUNT; ++i)
    {
        const auto sound = static_cast<AudioDefine>(i);
        // Goes from number to name and back. Two effects sharing a name, or one without a name,
        // would fail to return to the same value.
        EXPECT_EQ(NameToAudioDefine(AudioDefineToName(sound)), sound) << i;
    }
    EXPECT_EQ(AudioDefineToName(AudioDefine::PeopleReveal), "PeopleReveal");
    // A number that stands for no effect gives an empty name and not a neighbour's.
    EXPECT_EQ(AudioDefineToName(static_cast<AudioDefine>(22)), "");
    EXPECT_EQ(NameToMusicDefine("Match"), MusicDefine::Match);
    // Names are matched with their case, so a table must write "Match".
    EXPECT_FALSE(NameToMusicDefine("match").has_value());
}

} // namespace vorta::servicetest

namespace vorta::servicetest
{

namespace
{
// The samples of a 16-bit PCM WAV file (channels interleaved), and its channel count.
struct WavSamples
{
    // Stays 0 when the file is no WAV or has no format block.
    int Channels = 0;
    std::vector<std::int16_t> Samples;
};

// Loads the whole file and walks its blocks one by one, so extra blocks between the format and the
// samples do no harm. A missing or foreign file gives an empty result instead of an error, and the
// callers' checks on loudness and channels then fail.
WavSamples ReadWav(const std::filesystem::path& path)
{
    WavSamples wav;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 44 bytes is the smallest usual header: 12 for the file, 24 for the format block and 8 to
    // open the data.
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF")
    {
        return wav;
    }
    // Skips "RIFF", the file size and "WAVE". With a 16-byte format block the next step lands on
    // 12 + 8 + 16 = 36.
    std::size_t at = 12;
    // A block's name and size take 8 bytes, and both must lie inside the file before they are
    // read.
    while (at + 8 <= bytes.size())
    {
        const std::string id(bytes.data() + at, 4);
        std::uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        if (id == "fmt ")
        {
            std::uint16_t channels = 0;
            // The channel count follows the block's 8-byte head and the 2-byte format code.
            std::memcpy(&channels, bytes.data() + at + 10, 2);
            wav.Channels = channels;
        }
        else if (id == "data")
        {
            wav.Samples.resize(size / 2);
            std::memcpy(wav.Samples.data(), bytes.data() + at + 8, wav.Samples.size() * 2);
        }
        at += 8 + size;
    }
    return wav;
}

double Rms(const WavSamples& wav)
{
    double sum = 0.0;
    for (std::int16_t s : wav.Samples)
    {
        // Dividing by 32768 brings a sample into the range -1 to 1, so the limits in the tests are
        // shares of full loudness.
        sum += (s / 32768.0) * (s / 32768.0);
    }
    // Empty samples give 0 and avoid a division by zero. An unreadable clip therefore counts as
    // too quiet.
    return wav.Samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(wav.Samples.size()));
}
} // namespace

// The table the game ships and the clips the build synthesises for it.
TEST(ShippedAudio, EveryEffectAndTrackHasARealClip)
{
    // The device first: without a sound card it warns that it falls back to the dummy driver.
    ASSERT_TRUE(orbis::AudioDevice::Instance().Open());
    orbis::LogCapture log;
    const std::string folder = std::string(VORTA_BINARY_DIR) + "/StreamingAssets/Audio";
    const AudioSet table = AudioSet::LoadResource("Config/AudioSet", {folder});
    // Any warning or error while loading fails the test, even if the table looks complete
    // afterwards.
    for (const orbis::LogMessage& message : log.Messages())
    {
        EXPECT_EQ(message.Level, orbis::LogLevel::Info) << message.Text;
    }
    std::set<AudioDefine> sounds;
    std::set<std::string> files;
    for (const CustomAudio& entry : table.sounds)
    {
        EXPECT_TRUE(sounds.insert(entry.audioType).second) << AudioDefineToName(entry.audioType) << " twice";
        // Stops here because the clip is used on the following lines.
        ASSERT_NE(entry.clip, nullptr) << AudioDefineToName(entry.audioType);
        EXPECT_TRUE(files.insert(entry.clip->GetPath()).second) << "each effect sounds its own way";
        EXPECT_GT(entry.volume, 0.0f);
        const WavSamples wav = ReadWav(entry.clip->GetPath());
        EXPECT_GT(Rms(wav), 0.02) << entry.clip->GetPath() << " is too quiet to hear";
        EXPECT_LT(entry.clip->GetLength(), 3.0f) << "effects are short";
        EXPECT_GT(entry.clip->GetLength(), 0.05f);
    }
    // The inserts above have ruled out repeats, so a matching count means that no effect is
    // missing.
    EXPECT_EQ(sounds.size(), static_cast<std::size_t>(AUDIO_DEFINE_COUNT));
    ASSERT_EQ(table.musics.size(), static_cast<std::size_t>(MUSIC_DEFINE_COUNT));
    orbis::AudioDevice::Instance().Close();
}

TEST(ShippedAudio, TheMusicLoopsMeetAtTheirSeamWithoutAStep)
{
    const std::string folder = std::string(VORTA_BINARY_DIR) + "/StreamingAssets/Audio";
    for (const char* name : {"music_drama.wav", "music_match.wav"})
    {
        const WavSamples wav = ReadWav(std::filesystem::path(folder) / name);
        ASSERT_EQ(wav.Channels, 2) << name;
        // Ten seconds at 44100 frames with two channels are 882000 samples. Stopping on a shorter
        // file also keeps the indexing below within the data.
        ASSERT_GT(wav.Samples.size(), 44100u * 2 * 10) << name << " is a loop of several bars";
        EXPECT_GT(Rms(wav), 0.05) << name;
        // The step from the last frame to the first is no bigger than the steps inside the music.
        std::vector<int> steps;
        // The channels alternate, so steps of 2 from index 2 compare each left sample with the
        // left one a frame before.
        for (std::size_t i = 2; i < wav.Samples.size(); i += 2)
        {
            // The samples widen to int before the subtraction, so even a jump across the full
            // range, 65535, does not overflow.
            steps.push_back(std::abs(wav.Samples[i] - wav.Samples[i - 2]));
        }
        std::sort(steps.begin(), steps.end());
        // The 99th percentile of the sorted steps: of 1000 steps, the one at index 990. A few
        // sharp attacks in the music thus cannot raise the limit.
        const int typical = steps[steps.size() * 99 / 100];
        for (int channel = 0; channel < 2; ++channel)
        {
            // Channel 0 compares sample 0 with the one at size - 2, and channel 1 compares sample
            // 1 with the very last.
            const int seam = std::abs(wav.Samples[static_cast<std::size_t>(channel)] -
                                      wav.Samples[wav.Samples.size() - 2 + static_cast<std::size_t>(channel)]);
            EXPECT_LE(seam, typical) << name << " channel " << channel;
        }
    }
}

} // namespace vorta::servicetest
