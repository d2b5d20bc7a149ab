#include "engine/assets/AssetWorker.h"

#include <exception>

#include <SDL_image.h>
#include <SDL_thread.h>

#include "engine/log/Log.h"

namespace orbis
{

AssetWorker& AssetWorker::Instance()
{
    static AssetWorker worker;
    return worker;
}

AssetWorker::AssetWorker()
{
    // The image decoders keep a start-up count that is not thread safe; take it here, once.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    m_Thread = std::thread(
        [this]
        {
            Run();
            // SDL keeps per-thread storage (the error text of a failed decode) that only its own threads
            // release by themselves.
            SDL_TLSCleanup();
        });
}

AssetWorker::~AssetWorker()
{
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
        m_Jobs.clear();
    }
    m_Wake.notify_all();
    if (m_Thread.joinable())
    {
        m_Thread.join();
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
    m_Idle.wait(lock, [this] { return m_Jobs.empty() && !m_Busy; });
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
                m_Busy = false;
                m_Idle.notify_all();
                return;
            }
            job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
            m_Busy = true;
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
            m_Busy = false;
        }
        m_Idle.notify_all();
    }
}

} // namespace orbis
