// The log server's answer: the bytes as the body of an analytics request's reply.
#include "fuzz/FuzzTargets.h"
#include "game/services/Analysis.h"
#include "game/services/ServerResponse.h"

namespace vorta::fuzz
{

int FuzzServerAnswer(const uint8_t* data, size_t size)
{
    ServerResponse response;
    Analysis::ReadResponseBody(std::string(reinterpret_cast<const char*>(data), size), response);
    ResponseStateName(response.State);
    return 0;
}

} // namespace vorta::fuzz
