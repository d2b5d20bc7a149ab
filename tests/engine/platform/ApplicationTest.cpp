/*
 * Checks how the application's pause, focus and quit notifications reach their listeners. The
 * Application state is static and shared by all tests, so the fixture resets it before and after
 * each one. Repeated notifications, removal during a call and reset are the cases that matter.
 */
#include "engine/platform/Application.h"

#include <vector>

#include <gtest/gtest.h>

namespace orbis
{
namespace
{

class ApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }
};

TEST_F(ApplicationTest, PauseAndFocusListenersHearChangesOnly)
{
    std::vector<bool> pauses;
    std::vector<bool> focuses;
    Application::AddPauseListener([&](bool paused) { pauses.push_back(paused); });
    Application::AddFocusListener([&](bool focused) { focuses.push_back(focused); });
    // The application starts unpaused and focused, so the first pause is a change, while the first
    // focus notification below is not.
    Application::NotifyPause(true);
    Application::NotifyPause(true);
    Application::NotifyPause(false);
    Application::NotifyFocus(true); // already focused
    Application::NotifyFocus(false);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(focuses, std::vector<bool>{false});
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_FALSE(Application::IsFocused());
}

TEST_F(ApplicationTest, RemovedListenersAreNotCalled)
{
    int calls = 0;
    int id = Application::AddPauseListener([&](bool) { ++calls; });
    // The different step shows which listener ran: 10 means only this one, 1 only the removed one
    // and 11 both.
    Application::AddPauseListener([&](bool) { calls += 10; });
    Application::RemovePauseListener(id);
    Application::NotifyPause(true);
    EXPECT_EQ(calls, 10);
}

TEST_F(ApplicationTest, AListenerMayRemoveItselfWhileCalled)
{
    int calls = 0;
    // Declared before the lambda, which captures it by reference and reads it only when called,
    // after the assignment below has stored the real id.
    int id = 0;
    id = Application::AddFocusListener(
        [&](bool)
        {
            ++calls;
            Application::RemoveFocusListener(id);
        });
    // Starts with false because focus is initially true. The second change would raise the count
    // to 2 if the removal had not worked, and the removal happens while listeners are being
    // notified.
    Application::NotifyFocus(false);
    Application::NotifyFocus(true);
    EXPECT_EQ(calls, 1);
}

TEST_F(ApplicationTest, QuitIsAnnouncedOnce)
{
    int calls = 0;
    bool quittingSeen = false;
    Application::AddQuitListener(
        [&]
        {
            ++calls;
            // Read inside the listener to show that the quitting state is already set when
            // listeners are called.
            quittingSeen = Application::IsQuitting();
        });
    EXPECT_FALSE(Application::IsQuitting());
    Application::NotifyQuit();
    Application::NotifyQuit();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(quittingSeen);
}

TEST_F(ApplicationTest, QuitRequestAndReset)
{
    int calls = 0;
    Application::AddQuitListener([&] { ++calls; });
    EXPECT_FALSE(Application::QuitRequested());
    // A request only raises the flag. The zero count at the end also shows that it did not call
    // the quit listener, which was still registered here.
    Application::RequestQuit();
    EXPECT_TRUE(Application::QuitRequested());
    Application::Reset();
    EXPECT_FALSE(Application::QuitRequested());
    Application::NotifyQuit();
    EXPECT_EQ(calls, 0); // listeners went with the reset
}

} // namespace
} // namespace orbis
