/*
 * Copies the page's in-memory files to IndexedDB, one copy at a time: a request only sets a flag,
 * a later call starts the copy, and the browser's callback ends it.
 */
#include "engine/platform/web/WebStorage.h"

#include <emscripten.h>

#include "engine/log/Log.h"

namespace
{
bool g_Running = false;
bool g_Requested = false;
int g_Failed = 0;

void StartCopy();
} // namespace

// Called by the page when IndexedDB has taken the folder (failed: 1 when it refused).
extern "C" EMSCRIPTEN_KEEPALIVE void orbis_web_storage_flushed(int failed)
{
    g_Running = false;
    if (failed != 0)
    {
        ++g_Failed;
        orbis::Log::Error("Storage: the data folder could not be copied to the browser's storage (IndexedDB)");
    }
}

// clang-format off
EM_JS(void, orbis_web_storage_start_copy, (), {
    FS.syncfs(false, function(error) {
        if (error) console.error('IndexedDB: ' + error);
        _orbis_web_storage_flushed(error ? 1 : 0);
    });
});
// clang-format on

namespace
{
void StartCopy()
{
    g_Running = true;
    // Cleared as the copy starts, so a request made while it runs stays pending and gets its own
    // copy.
    g_Requested = false;
    orbis_web_storage_start_copy();
}
} // namespace

namespace orbis
{

void WebStorage::RequestFlush() { g_Requested = true; }

void WebStorage::StartRequestedFlush()
{
    if (g_Requested && !g_Running)
    {
        StartCopy();
    }
}

// A request not yet started counts too, so waiting on this needs StartRequestedFlush to be called.
bool WebStorage::Busy() { return g_Running || g_Requested; }

int WebStorage::FailedFlushes() { return g_Failed; }

} // namespace orbis
