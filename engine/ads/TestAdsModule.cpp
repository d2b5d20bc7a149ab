/*
 * Makes the test provider the source of ads while the module lives: the constructor installs it,
 * each DispatchInput advances it to real time, and Shutdown withdraws it.
 */
#include "engine/ads/TestAdsModule.h"

#include "engine/ads/AdsSdk.h"
#include "engine/ads/TestAdView.h"
#include "engine/time/Time.h"

namespace orbis
{

namespace
{
TestAdsModule*& Current()
{
    static TestAdsModule* module = nullptr;
    return module;
}
} // namespace

TestAdsModule::TestAdsModule(TestAdSettings settings)
    : m_Provider(std::make_unique<TestAdProvider>(settings)),
      m_View(std::make_unique<TestAdView>(*m_Provider))
{
    AdsSdk::SetProvider(m_Provider.get());
    Current() = this;
}

TestAdsModule::~TestAdsModule()
{
    Shutdown();
}

TestAdsModule* TestAdsModule::Instance()
{
    return Current();
}

void TestAdsModule::DispatchInput()
{
    m_Provider->Update(Time::RealtimeSinceStartup());
}

void TestAdsModule::Shutdown()
{
    // Both globals are cleared only while they still point at this module, so an old module does
    // not unhook a newer one.
    if (AdsSdk::GetProvider() == m_Provider.get())
    {
        AdsSdk::SetProvider(nullptr);
    }
    if (Current() == this)
    {
        Current() = nullptr;
    }
}

} // namespace orbis
