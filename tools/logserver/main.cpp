// The development log server: prints every analytics event and answers like the real server, or misbehaves
// on request (see --help).
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/logserver/LogServer.h"

namespace
{
// A signal handler may do very little, so it just raises this flag and the main loop does the
// stopping. Volatile makes the loop read it afresh on each turn.
volatile std::sig_atomic_t g_Stop = 0;

void OnSignal(int)
{
    g_Stop = 1;
}

void PrintUsage()
{
    std::cout << "logserver [options]\n"
                 "  --host <address>     address to listen on (default 127.0.0.1)\n"
                 "  --port <number>      port to listen on (default 8080; 0 picks a free one)\n"
                 "  --status <number>    answer this \"status\" (default 1, success)\n"
                 "  --no-status          answer an object without \"status\"\n"
                 "  --not-json           answer a text that is not JSON\n"
                 "  --http <number>      answer this HTTP status (default 200)\n"
                 "  --delay <seconds>    wait before answering\n"
                 "  --quiet              do not print the events\n"
                 "While it runs, GET /control?status=1003&delay=10&http=500&nostatus=1&notjson=1&reset=1\n"
                 "changes how it answers.\n";
}

// Puts logtype and reqid first and the rest in the order sent: logtype=a, x=1, reqid=7 prints as
// "[a] reqid=7 x=1". Should either key repeat, only its first value is shown.
void PrintEvent(const vorta::logserver::LogServerEvent& event)
{
    std::string line = "[" + event.Get("logtype") + "] reqid=" + event.Get("reqid");
    for (const auto& [key, value] : event.Query)
    {
        if (key == "logtype" || key == "reqid")
        {
            continue;
        }
        line += " " + key + "=" + value;
    }
    std::cout << line << std::endl;
}
} // namespace

int main(int argc, char** argv)
{
    std::string host = "127.0.0.1";
    int port = 8080;
    bool quiet = false;
    // Answer options are kept as control query pairs, so the command line and /control share
    // ApplyControl and its rules: a later option overrides an earlier one, and "--no-status
    // --status 5" sends status 5.
    std::vector<std::pair<std::string, std::string>> control;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // An option that needs a value but comes last matches no branch below and ends as an
        // unknown option with exit code 2.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h")
        {
            PrintUsage();
            return 0;
        }
        if (arg == "--host" && hasValue)
        {
            host = argv[++i];
        }
        else if (arg == "--port" && hasValue)
        {
            port = std::atoi(argv[++i]);
        }
        else if (arg == "--status" && hasValue)
        {
            control.emplace_back("status", argv[++i]);
        }
        else if (arg == "--no-status")
        {
            control.emplace_back("nostatus", "1");
        }
        else if (arg == "--not-json")
        {
            control.emplace_back("notjson", "1");
        }
        else if (arg == "--http" && hasValue)
        {
            control.emplace_back("http", argv[++i]);
        }
        else if (arg == "--delay" && hasValue)
        {
            control.emplace_back("delay", argv[++i]);
        }
        else if (arg == "--quiet")
        {
            quiet = true;
        }
        else
        {
            std::cerr << "logserver: unknown option " << arg << "\n";
            PrintUsage();
            return 2;
        }
    }

    vorta::logserver::LogServer server;
    server.SetBehaviour(vorta::logserver::LogServer::ApplyControl({}, control));
    if (!quiet)
    {
        // Set before Start, because handlers read it without a lock.
        server.OnEvent = PrintEvent;
    }
    if (!server.Start(host, port))
    {
        std::cerr << "logserver: cannot listen on " << host << ":" << port << "\n";
        return 1;
    }
    // Until here a signal ends the process at once in the usual way; from here on it leads to an
    // orderly Stop.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::cout << "logserver: listening on " << server.Url() << " (set VORTA_LOG_SERVER to it)" << std::endl;
    while (g_Stop == 0)
    {
        // Polling every 100 ms means Stop begins about that long after a signal at the latest.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    server.Stop();
    return 0;
}
