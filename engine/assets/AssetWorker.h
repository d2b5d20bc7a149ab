// The background threads that read and decode bundle assets for asynchronous loads.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace orbis
{

// A few worker threads taking jobs in the order they were posted, several at a time (the pictures of
// a screen's bundles decode side by side). Jobs only touch data they own or that is locked (bundle
// archives, the atlas page cache); they never create textures or scene objects.
class AssetWorker final
{
public:
    using Job = std::function<void()>;

    static AssetWorker& Instance();

    AssetWorker();
    // Drops jobs not yet started and waits for the running one.
    ~AssetWorker();
    AssetWorker(const AssetWorker&) = delete;
    AssetWorker& operator=(const AssetWorker&) = delete;

    void Post(Job job);
    // Blocks until every job posted so far has run (tools, tests, shutdown).
    void WaitIdle();
    // The browser build has no worker thread: its frame loop runs the posted jobs here, in order, until
    // the budget (seconds) is spent, at least one. The desktop build's thread never needs it.
    void RunPostedJobs(double budgetSeconds);

private:
    void Run();

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::deque<Job> m_Jobs;
    // Jobs running now.
    int m_Busy = 0;
    bool m_Stopping = false;
    std::vector<std::thread> m_Threads;
};

} // namespace orbis
