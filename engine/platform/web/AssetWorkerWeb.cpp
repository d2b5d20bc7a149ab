// The asset worker in the browser: the page has no threads (a plain static host cannot send the headers
// shared memory needs), so the posted jobs run on the main thread, spread over the animation frames by
// WebMainLoop. Requests see their loads end in a later frame, as with the worker thread.
#include "engine/assets/AssetWorker.h"

#include <exception>

#include <SDL_image.h>
#include <emscripten.h>

#include "engine/log/Log.h"

namespace orbis
{

namespace
{
void RunJob(AssetWorker::Job& job)
{
    try
    {
        job();
    }
    catch (const std::exception& e)
    {
        Log::Exception(std::string("AssetWorker: a load failed with an exception: ") + e.what());
    }
}
} // namespace

AssetWorker& AssetWorker::Instance()
{
    static AssetWorker worker;
    return worker;
}

AssetWorker::AssetWorker() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

AssetWorker::~AssetWorker() { m_Jobs.clear(); }

void AssetWorker::Post(Job job) { m_Jobs.push_back(std::move(job)); }

void AssetWorker::WaitIdle() { RunPostedJobs(-1.0); }

void AssetWorker::RunPostedJobs(double budgetSeconds)
{
    if (m_Busy)
    {
        return; // a job that waits for the others runs them itself
    }
    const double start = emscripten_get_now();
    while (!m_Jobs.empty())
    {
        Job job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        m_Busy = true;
        RunJob(job);
        m_Busy = false;
        if (budgetSeconds >= 0.0 && (emscripten_get_now() - start) / 1000.0 >= budgetSeconds)
        {
            break;
        }
    }
}

} // namespace orbis
