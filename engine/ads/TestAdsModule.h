// The engine module that installs the test ad provider, runs it every frame and shows its ads.
#pragma once

#include <memory>

#include "engine/ads/TestAdProvider.h"
#include "engine/ads/TestAdSettings.h"
#include "engine/core/Engine.h"

namespace orbis
{

class TestAdView;

// While the module lives, the test provider serves every ad (AdsSdk). In the input stage of each frame it
// advances the provider to the real time now and delivers the queued results, so the game's ad callbacks
// run on the main thread before the components' Update. Its view draws over everything when a render
// module exists; headless runs close ads through the provider (PressClose) or AutoCloseSeconds.
class TestAdsModule final : public EngineModule
{
public:
    // The settings default to the tester's environment variable (TestAdSettings::FromEnvironment).
    explicit TestAdsModule(TestAdSettings settings = TestAdSettings::FromEnvironment());
    ~TestAdsModule() override;

    // The module of the running engine, or nullptr.
    static TestAdsModule* Instance();

    void DispatchInput() override;
    void Shutdown() override;

    TestAdProvider& Provider() { return *m_Provider; }
    TestAdView& View() { return *m_View; }

private:
    std::unique_ptr<TestAdProvider> m_Provider;
    std::unique_ptr<TestAdView> m_View;
};

} // namespace orbis
