// The browser build's persistent data folder: a folder on IndexedDB (IDBFS) copied back after each save.
#pragma once

namespace orbis
{

// The page mounts the data folder on IndexedDB and fills it before the game starts (web_platform.js).
// Every finished file write asks for a copy to IndexedDB; the frame loop starts it at the end of the frame
// (files a frame moves about stay put while the copy reads them) and runs no further frame until it has
// finished, so a closed tab loses nothing that was saved. Main thread only.
class WebStorage final
{
public:
    // A file of the data folder changed: it is to be copied to IndexedDB at the end of the frame.
    static void RequestFlush();
    // Starts the copy asked for, unless one is running (the frame loop, between frames).
    static void StartRequestedFlush();
    // True while a copy is asked for or running: the game waits.
    static bool Busy();
    // Copies that failed (logged) since the start.
    static int FailedFlushes();
};

} // namespace orbis
