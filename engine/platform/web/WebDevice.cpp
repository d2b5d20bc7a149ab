#include "engine/platform/web/WebDevice.h"

#include <emscripten.h>

namespace
{
// clang-format off
EM_JS(int, orbis_web_online, (), {
    return (typeof navigator === 'undefined' || navigator.onLine !== false) ? 1 : 0;
});
// clang-format on
} // namespace

namespace orbis
{

bool WebDevice::IsOnline() { return orbis_web_online() != 0; }

} // namespace orbis
