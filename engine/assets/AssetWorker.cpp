#include "engine/assets/AssetWorker.h"

#include <algorithm>
#include <exception>

#include <SDL_image.h>
#include <SDL_thread.h>

#include "engine/log/Log.h"

namespace orbis
{
namespace
{
// Enough to decode a screen's few atlas pages side by side, and no more, on a phone's cores.
constexpr unsigned MAX_THREADS = 4;
} // namespace

AssetWorker& AssetWorker::Instance()
{
    static AssetWorker worker;
    return worker;
}

AssetWorker::AssetWorker()
{
    // The image decoders keep a start-up count that is not thread safe; take it here, once.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, MAX_THREADS);
    for (unsigned i = 0; i < count; ++i)
    {
        m_Threads.emplace_back(
            [this]
            {
                Run();
                // SDL keeps per-thread storage (the error text of a failed decode) that only its own threads
                // release by themselves.
                SDL_TLSCleanup();
            });
    }
}

AssetWorker::~AssetWorker()
{
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
        m_Jobs.clear();
    }
    m_Wake.notify_all();
    for (std::thread& thread : m_Threads)
    {
        if (thread.joinable())
        {
            thread.join();
        }
    }
}

void AssetWorker::Post(Job job)
{
    {
        std::lock_guard lock(m_Mutex);
        m_Jobs.push_back(std::move(job));
    }
    m_Wake.notify_one();
}

void AssetWorker::WaitIdle()
{
    std::unique_lock lock(m_Mutex);
    m_Idle.wait(lock, [this] { return m_Jobs.empty() && m_Busy == 0; });
}

void AssetWorker::Run()
{
    for (;;)
    {
        Job job;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Stopping || !m_Jobs.empty(); });
            if (m_Stopping)
            {
                m_Idle.notify_all();
                return;
            }
            job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
            ++m_Busy;
        }
        try
        {
            job();
        }
        catch (const std::exception& e)
        {
            Log::Exception(std::string("AssetWorker: a load failed with an exception: ") + e.what());
        }
        job = nullptr;
        {
            std::lock_guard lock(m_Mutex);
            --m_Busy;
        }
        m_Idle.notify_all();
    }
}

} // namespace orbis
