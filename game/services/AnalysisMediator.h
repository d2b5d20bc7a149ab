// The base of adapters that forward level analytics to an analytics SDK.
#pragma once

namespace vorta
{

// Every operation does nothing unless an adapter overrides it.
class AnalysisMediator
{
public:
    virtual ~AnalysisMediator() = default;

    virtual void TrackGameStart() {}
    virtual void TrackLevelStart(int /*level*/, int /*attemprNum*/) {}
    virtual void TrackLevelComplete(int /*level*/, int /*attemprNum*/) {}
    virtual void TrackLevelFailed(int /*level*/, int /*attemprNum*/) {}
    virtual void TrackLevelRestart(int /*level*/, int /*attemprNum*/) {}
};

} // namespace vorta
