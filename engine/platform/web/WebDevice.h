// What the browser tells about the device the page runs on.
#pragma once

namespace orbis
{

class WebDevice final
{
public:
    // The browser's own view of the network (navigator.onLine): the page has no interface list.
    static bool IsOnline();
};

} // namespace orbis
