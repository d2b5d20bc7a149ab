/*
 * Plays the part of an ad network: loads and shows are simulated against a clock that moves only
 * in Update. Load puts a weak reference and a due time in m_Loads, Update passes what is due to
 * FinishLoad, and Show fills m_Showing until Close empties it. Results go through Post into
 * m_Queue, which Update empties last, so no handler runs inside Load, Show or PressClose. Update
 * must therefore be called regularly, or nothing loads, counts down or is reported.
 */
#include "engine/ads/TestAdProvider.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace orbis
{

namespace
{
// A load takes no negative time; even a zero-second load ends at the next update.
constexpr double NEVER_SOONER = 0.0;
constexpr const char* PAID_CURRENCY = "USD";
constexpr int PAID_PRECISION = 1;
constexpr const char* REWARD_TYPE = "Reward";
constexpr double REWARD_AMOUNT = 1.0;
} // namespace

int ShowingTestAd::SecondsLeft() const
{
    // Rounded up, so 0 appears only once the video has ended: 15 - 4.2 leaves 10.8, which gives
    // 11.
    const double left = Duration - Elapsed;
    return left > 0.0 ? static_cast<int>(std::ceil(left)) : 0;
}

// The clock starts at the current real time, so a load requested before the first Update is not
// timed from zero. Update must be given times of the same clock.
TestAdProvider::TestAdProvider(TestAdSettings settings)
    : m_Settings(settings), m_Random(settings.Seed), m_Now(Time::RealtimeSinceStartup())
{
}

TestAdProvider::~TestAdProvider()
{
    for (const PendingLoad& load : m_Loads)
    {
        // Held here while its handlers go, since one of them may be its last owner.
        if (const std::shared_ptr<AdInstance> ad = load.Ad.lock())
        {
            ad->OnLoaded.Clear();
            ad->OnFailedToLoad.Clear();
        }
    }
}

void TestAdProvider::SetSettings(const TestAdSettings& settings)
{
    // Reseeding only on a changed seed lets the fill draws go on in sequence when another setting
    // changes. A pending load keeps its due time but meets the new FailLoads and FillRate when it
    // finishes, and AutoCloseSeconds applies even to an ad already on screen.
    if (settings.Seed != m_Settings.Seed)
    {
        m_Random.seed(settings.Seed);
    }
    m_Settings = settings;
}

void TestAdProvider::Post(std::function<void()> delivery)
{
    m_Queue.push_back(std::move(delivery));
}

void TestAdProvider::Initialize(std::function<void()> onComplete)
{
    Post(
        [onComplete = std::move(onComplete)]
        {
            if (onComplete)
            {
                onComplete();
            }
        });
}

void TestAdProvider::Load(const std::shared_ptr<AdInstance>& ad, const AdRequest& /*request*/)
{
    ad->Loading = true;
    ad->Loaded = false;
    // At time 10.0 with a one-second load, ReadyAt is 11.0, and the first Update at or after that
    // finishes the load.
    m_Loads.push_back(PendingLoad{ad, m_Now + std::max(NEVER_SOONER, m_Settings.LoadSeconds)});
}

void TestAdProvider::FinishLoad(const std::shared_ptr<AdInstance>& ad)
{
    std::weak_ptr<AdInstance> weak = ad;
    auto fail = [this, weak](int code, const char* message)
    {
        Post(
            [weak, code, message]
            {
                if (std::shared_ptr<AdInstance> instance = weak.lock())
                {
                    instance->Loading = false;
                    instance->OnFailedToLoad.Invoke(AdError{code, message});
                }
            });
    };
    if (m_Settings.FailLoads)
    {
        fail(ERROR_NETWORK, "Network error");
        return;
    }
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    // The draw lies in [0, 1), so a rate of 1 fills every request and a rate of 0 none.
    if (draw(m_Random) >= m_Settings.FillRate)
    {
        fail(ERROR_NO_FILL, "No fill");
        return;
    }
    Post(
        [weak]
        {
            if (std::shared_ptr<AdInstance> instance = weak.lock())
            {
                instance->Loading = false;
                instance->Loaded = true;
                instance->OnLoaded.Invoke();
            }
        });
}

void TestAdProvider::Show(const std::shared_ptr<AdInstance>& ad)
{
    // The queued calls own the ad, so their events still arrive when its FullScreenAd is destroyed
    // first.
    auto failShow = [this, ad](int code, const char* message) {
        Post([ad, code, message] { ad->OnFailedToShow.Invoke(AdError{code, message}); });
    };
    if (!ad->Loaded)
    {
        failShow(ERROR_NOT_READY, "The ad is not ready");
        return;
    }
    // Loaded stays true here, so the same ad can be shown once the other has closed; a failure
    // forced by FailShows uses the ad up.
    if (m_Showing != nullptr)
    {
        failShow(ERROR_ALREADY_SHOWING, "Another ad is on screen");
        return;
    }
    if (m_Settings.FailShows)
    {
        ad->Loaded = false;
        failShow(ERROR_SHOW_FAILED, "The ad could not be shown");
        return;
    }
    ad->Loaded = false;
    ad->Shown = true;
    auto screen = std::make_unique<OnScreen>();
    screen->Ad = ad;
    screen->ShownAt = m_Now;
    switch (ad->Format)
    {
    case AdFormat::Interstitial:
        screen->Duration = m_Settings.InterstitialSeconds;
        screen->SkipAfter = m_Settings.InterstitialSkipSeconds;
        break;
    case AdFormat::Rewarded:
        screen->Duration = m_Settings.RewardedSeconds;
        screen->SkipAfter = m_Settings.RewardedSkipSeconds;
        break;
    case AdFormat::AppOpen:
        screen->Duration = m_Settings.AppOpenSeconds;
        screen->SkipAfter = m_Settings.AppOpenSkipSeconds;
        break;
    }
    m_Showing = std::move(screen);
    Post([ad] { ad->OnOpened.Invoke(); });
    if (ad->Format == AdFormat::AppOpen)
    {
        Post([ad] { ad->OnImpressionRecorded.Invoke(); });
        Post([ad] { ad->OnPaid.Invoke(AdValue{PAID_CURRENCY, PAID_VALUE_MICROS, PAID_PRECISION}); });
    }
}

double TestAdProvider::Elapsed() const
{
    return m_Showing != nullptr ? m_Now - m_Showing->ShownAt : 0.0;
}

std::optional<ShowingTestAd> TestAdProvider::Showing() const
{
    if (m_Showing == nullptr)
    {
        return std::nullopt;
    }
    ShowingTestAd showing;
    showing.Format = m_Showing->Ad->Format;
    showing.AdUnitId = m_Showing->Ad->AdUnitId;
    showing.Elapsed = Elapsed();
    showing.Duration = m_Showing->Duration;
    // The end of the video also allows closing, so a skip time of 30 on a 15-second video gives a
    // button at 15.
    showing.CanClose = showing.Elapsed >= m_Showing->SkipAfter || showing.Elapsed >= m_Showing->Duration;
    showing.Rewarded = m_Showing->Rewarded;
    return showing;
}

bool TestAdProvider::PressClose()
{
    std::optional<ShowingTestAd> showing = Showing();
    if (!showing || !showing->CanClose)
    {
        return false;
    }
    Close();
    return true;
}

void TestAdProvider::Close()
{
    m_ClosedThisFrame = true;
    std::shared_ptr<AdInstance> ad = m_Showing->Ad;
    // Update normally grants the reward. A zero-length video can be closed before the next Update,
    // so it is granted here, ahead of OnClosed.
    if (ad->Format == AdFormat::Rewarded && !m_Showing->Rewarded && Elapsed() >= m_Showing->Duration)
    {
        Post([ad] { ad->OnEarnedReward.Invoke(AdReward{REWARD_TYPE, REWARD_AMOUNT}); });
    }
    m_Showing.reset();
    Post([ad] { ad->OnClosed.Invoke(); });
}

void TestAdProvider::Update(double realNow)
{
    m_Now = realNow;
    m_ClosedThisFrame = false;
    // Loads that are due; an instance whose owner let it go is dropped without a word.
    std::vector<std::shared_ptr<AdInstance>> due;
    std::erase_if(m_Loads,
                  [&](PendingLoad& load)
                  {
                      std::shared_ptr<AdInstance> ad = load.Ad.lock();
                      if (ad == nullptr)
                      {
                          return true;
                      }
                      if (load.ReadyAt > m_Now)
                      {
                          return false;
                      }
                      due.push_back(std::move(ad));
                      return true;
                  });
    for (const auto& ad : due)
    {
        FinishLoad(ad);
    }
    if (m_Showing != nullptr)
    {
        const double elapsed = Elapsed();
        if (m_Showing->Ad->Format == AdFormat::Rewarded && !m_Showing->Rewarded &&
            elapsed >= m_Showing->Duration)
        {
            m_Showing->Rewarded = true;
            std::shared_ptr<AdInstance> ad = m_Showing->Ad;
            Post([ad] { ad->OnEarnedReward.Invoke(AdReward{REWARD_TYPE, REWARD_AMOUNT}); });
        }
        // A 15-second video with AutoCloseSeconds at 2 closes at 17. The reward check runs first,
        // so OnEarnedReward is queued before OnClosed and Close does not grant it twice.
        if (m_Settings.AutoCloseSeconds >= 0.0 &&
            elapsed >= m_Showing->Duration + m_Settings.AutoCloseSeconds)
        {
            Close();
        }
    }
    // Deliveries queued by the handlers themselves wait for the next update.
    std::vector<std::function<void()>> deliveries;
    // Run from a separate vector, since a handler that calls Show adds to m_Queue and could
    // reallocate it under the loop.
    deliveries.swap(m_Queue);
    for (auto& delivery : deliveries)
    {
        delivery();
    }
}

} // namespace orbis
