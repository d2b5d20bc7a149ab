#include "game/app/GameBoot.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ads/TestAdsModule.h"
#include "engine/assets/BundleSpriteSource.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/FxComponents.h"
#include "engine/input/InputComponents.h"
#include "engine/input/InputModule.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/testing/Gallery.h"
#include "engine/skeleton/SkeletonComponents.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UiModule.h"
#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/random/Random.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/app/CheerScene.h"
#include "game/app/DontDestroy.h"
#include "game/app/SaveKillSwitch.h"
#include "game/app/DressScene.h"
#include "game/app/Constants.h"
#include "game/app/GameMain.h"
#include "game/dress/OrnamentManager.h"
#include "game/dress/ChangeOrnamentPanel.h"
#include "game/dress/OrnamentItem.h"
#include "game/dress/UnlockOrnamentPanel.h"
#include "game/app/NotificationManager.h"
#include "game/app/ScreenshotOnce.h"
#include "game/ui/CheatUI.h"
#include "game/app/SceneFSMManager.h"
#include "game/app/SceneFSM_Activity.h"
#include "game/app/SceneFSM_Dress.h"
#include "game/app/SceneFSM_TileMatch.h"
#include "game/app/SceneFSM_Title.h"
#include "game/app/TitleScene.h"
#include "game/dress/PeakFxColorChange.h"
#include "game/dress/SkeletonAnimController.h"
#include "game/match/MatchAutoplay.h"
#include "game/match/MatchComponents.h"
#include "game/match/PlayLevelSession.h"
#include "game/player/CurrencyCount.h"
#include "game/player/CurrencyMetor.h"
#include "game/player/DailyRewardItem.h"
#include "game/player/DailyRewardPanel.h"
#include "game/player/GiftMetor.h"
#include "game/player/LifePanel.h"
#include "game/story/PhoneChatItem.h"
#include "game/story/PhoneChatPanel.h"
#include "game/story/PhoneCoverInfoItem.h"
#include "game/story/RoleChatPanel.h"
#include "game/story/RoleSayPanel.h"
#include "game/story/ChapterRewardPanel.h"
#include "game/story/DramaTaskItem.h"
#include "game/story/DramaTaskPanel.h"
#include "game/ui/AdaptationCanvas.h"
#include "game/ui/CheerMainUI.h"
#include "game/ui/ImageNumber.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/SafeArea.h"
#include "game/ui/SplashMaskUI.h"
#include "game/ui/UIManager.h"
#include "game/res/AssetBundleManager.h"
#include "game/res/AudioManager.h"
#include "game/res/ResourceManager.h"
#include "game/ui/AsideUI.h"
#include "game/ui/EventResponser.h"
#include "game/ui/RollText.h"
#include "game/ui/TextSpacing.h"
#include "game/ui/SkeletonGallery.h"
#include "game/ui/UIGallery.h"

namespace vorta
{

namespace
{
// Frame time of the virtual clock of --fast runs.
constexpr double FAST_FRAME_SECONDS = 1.0 / 60.0;
constexpr int TARGET_FRAME_RATE = 60;
} // namespace

GameBoot::GameBoot(const LaunchOptions& options) : m_Options(options)
{
    // The developer panel exists only in runs started with --dev.
    CheatUI::SetEnabled(m_Options.Dev);
    if (!m_Options.DataDir.empty())
    {
        orbis::Platform::SetDataPath(m_Options.DataDir);
    }
    orbis::FileSystem::RemoveStaleTemporaryFiles(orbis::Platform::PersistentDataPath());
    SaveKillSwitch::InstallFromEnvironment(Constants::DATA_PATH() + "/" + Constants::GAMESAVE_PATH);
    std::uint32_t seed = 0;
    if (m_Options.Seed)
    {
        seed = *m_Options.Seed;
    }
    else
    {
        for (std::uint8_t byte : orbis::Random::CryptoBytes(sizeof(seed)))
        {
            seed = (seed << 8) | byte;
        }
    }
    orbis::Random::Seed(seed);
    if (m_Options.Fast)
    {
        // Virtual time starts at the real wall clock, so daily features behave as in a normal run.
        auto clock = std::make_unique<orbis::VirtualClock>(FAST_FRAME_SECONDS, orbis::RealClock().UtcTicks());
        orbis::Time::SetClock(std::move(clock));
    }
    m_Engine = std::make_unique<orbis::Engine>(
        orbis::EngineConfig{orbis::Platform::ShippedDataPath(), TARGET_FRAME_RATE});

    // Window (or an offscreen surface when headless), then input, UI and sound.
    orbis::RenderSettings render;
    render.Window.Headless = m_Options.Headless;
    if (m_Options.WindowWidth > 0 && m_Options.WindowHeight > 0)
    {
        render.Window.Width = m_Options.WindowWidth;
        render.Window.Height = m_Options.WindowHeight;
    }
    // A window draws straight to the screen; offscreen runs keep every frame for screenshots.
    render.KeepFrame = m_Options.Headless;
    render.Draw = !m_Options.NoDraw;
    if (auto module = orbis::RenderModule::Create(render))
    {
        m_Engine->AddModule(std::move(module));
    }
    else
    {
        orbis::Log::Error("No window or renderer could be opened; the game runs without drawing");
    }
    m_Engine->AddModule(std::make_unique<orbis::InputModule>());
    m_Engine->AddModule(std::make_unique<orbis::UiModule>());
    m_Engine->AddModule(std::make_unique<orbis::AudioModule>());
    // Ads come from the test provider; its settings (fill rate, load time, failures) from the environment.
    m_Engine->AddModule(std::make_unique<orbis::TestAdsModule>());
    if (!m_Options.Screenshot.empty())
    {
        m_Engine->AddModule(std::make_unique<ScreenshotOnce>(*m_Engine, m_Options.Screenshot, m_Options.ScreenshotAfter));
    }
}

GameBoot::~GameBoot()
{
    m_Engine.reset();
    orbis::Time::SetClock(nullptr);
}

void GameBoot::RegisterComponents()
{
    orbis::RegisterRenderComponents();
    orbis::RegisterInputComponents();
    orbis::RegisterUiComponents();
    orbis::RegisterFxComponents();
    orbis::RegisterSkeletonComponents();
    orbis::RegisterAudioComponents();

    auto& registry = orbis::ComponentRegistry::Instance();
    // Application frame.
    registry.Register<GameMain>("GameMain");
    registry.Register<DontDestroy>("DontDestroy");
    registry.Register<NotificationManager>("NotificationManager");
    registry.Register<SceneFSMManager>("SceneFSMManager");
    registry.Register<SceneFSM_Dress>("SceneFSM_Dress");
    registry.Register<SceneFSM_TileMatch>("SceneFSM_TileMatch");
    registry.Register<SceneFSM_Activity>("SceneFSM_Activity");
    registry.Register<SceneFSM_Title>("SceneFSM_Title");
    registry.Register<CheerScene>("CheerScene");
    registry.Register<DressScene>("DressScene");
    registry.Register<TitleScene>("TitleScene");
    // UI framework.
    registry.Register<UIManager>("UIManager");
    registry.Register<SplashMaskUI>("SplashMaskUI");
    registry.Register<AsideUI>("AsideUI");
    registry.Register<RollText>("RollText");
    registry.Register<EventResponser>("EventResponser");
    registry.Register<TextSpacing>("TextSpacing");
    registry.Register<UIGallery>("UIGallery");
    registry.Register<CheatUI>("CheatUI");
    registry.Register<SkeletonGallery>("SkeletonGallery");
    // Resources and audio.
    registry.Register<AssetBundleManager>("AssetBundleManager");
    registry.Register<ResourceManager>("ResourceManager");
    registry.Register<AudioManager>("AudioManager");
    // The story screen, the economy widgets and the lives panel.
    registry.Register<CheerMainUI>("CheerMainUI");
    registry.Register<AdaptationCanvas>("AdaptationCanvas");
    registry.Register<SafeArea>("SafeArea");
    registry.Register<ImageNumber>("ImageNumber");
    registry.Register<ReactiveButton>("ReactiveButton");
    registry.Register<CurrencyCount>("CurrencyCount");
    registry.Register<CurrencyMetor>("CurrencyMetor");
    registry.Register<GiftMetor>("GiftMetor");
    registry.Register<LifePanel>("LifePanel");
    registry.Register<DailyRewardPanel>("DailyRewardPanel");
    registry.Register<DailyRewardItem>("DailyRewardItem");
    // The story's talk panels.
    registry.Register<RoleChatPanel>("RoleChatPanel");
    registry.Register<RoleSayPanel>("RoleSayPanel");
    registry.Register<PhoneChatPanel>("PhoneChatPanel");
    registry.Register<PhoneChatItem>("PhoneChatItem");
    registry.Register<PhoneCoverInfoItem>("PhoneCoverInfoItem");
    // Dress-up: the ornament service, skeletal animation and colour shift.
    registry.Register<OrnamentManager>("OrnamentManager");
    registry.Register<SkeletonAnimController>("SkeletonAnimController");
    registry.Register<PeakFxColorChange>("PeakFxColorChange");
    // Dress-up: the ornament change and unlock panels.
    registry.Register<ChangeOrnamentPanel>("ChangeOrnamentPanel");
    registry.Register<OrnamentItem>("OrnamentItem");
    registry.Register<UnlockOrnamentPanel>("UnlockOrnamentPanel");
    // The quest list and the chapter reward.
    registry.Register<DramaTaskPanel>("DramaTaskPanel");
    registry.Register<DramaTaskItem>("DramaTaskItem");
    registry.Register<ChapterRewardPanel>("ChapterRewardPanel");
    // Tile-match game.
    RegisterMatchComponents();
}

bool GameBoot::StartGame(orbis::Engine& engine)
{
    RegisterComponents();
    // A square or landscape window shows the portrait game centred, at most 3:4 wide.
    orbis::Screen::SetMaxViewAspect(Constants::MAX_VIEW_ASPECT);
    // Scene and prefab files may name sprites of the UI bundles ("atlas/sundry/Coin").
    orbis::BundleSpriteSource::Install(Constants::AssetsBundlePath());
    if (!engine.Scenes().LoadScene(0))
    {
        orbis::Log::Error("The start scene (build index 0) could not be loaded; the game cannot start");
        return false;
    }
    return true;
}

int GameBoot::Run()
{
    // --gallery shows the engine's test card instead of the game.
    if (m_Options.Gallery)
    {
        // Page 2 is the game's UI kit and page 3 its skeletons, on the game's components and bundles.
        if (m_Options.GalleryPage == 2 || m_Options.GalleryPage == 3)
        {
            RegisterComponents();
            orbis::BundleSpriteSource::Install(Constants::AssetsBundlePath());
            const bool loaded =
                m_Options.GalleryPage == 2 ? UIGallery::Load(*m_Engine) : SkeletonGallery::Load(*m_Engine);
            if (!loaded)
            {
                return 1;
            }
        }
        else if (!orbis::Gallery::Load(*m_Engine))
        {
            return 1;
        }
        m_Engine->Run(m_Options.Frames);
        return 0;
    }
    // --play-level opens the match scene with the level file instead of the game's start scene.
    const bool started =
        m_Options.PlayLevel.empty() ? StartGame(*m_Engine) : PlayLevelSession::Launch(*m_Engine, m_Options.PlayLevel);
    if (!started)
    {
        return 1;
    }
    if (m_Options.Autoplay && m_Options.PlayLevel.empty())
    {
        MatchAutoplay::Start(m_Options.AutoplayLevels, m_Options.AutoplaySuggest, m_Options.AutoplayChapters);
    }
    m_Engine->Run(m_Options.Frames);
    // A level author's run of a level the game refuses to play fails, and so does a story autoplay whose story
    // cannot go on.
    return (!m_Options.PlayLevel.empty() && PlayLevelSession::RefusedALevel()) || MatchAutoplay::StoppedOnABrokenStory()
               ? 1
               : 0;
}

} // namespace vorta
