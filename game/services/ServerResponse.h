// The result of one analytics request: its state (the log server's status or a transfer failure) and text.
#pragma once

#include <string>

namespace vorta
{

// States of a request: the log server's status numbers and the transfer's own failures.
enum class RESPONSE_STATE : int
{
    OK = 1,
    Busy = 1000,
    InvalidResponse_ForceUpdate = 1001,
    InvalidResponse_RecommandUpdate = 1002,
    InvalidResponse_RecordFail = 1003,
    InvalidResponse_NotFound = 1004,
    WWWError = 2000,
    WWWError_ConnectTimeout = 2999,
    InvalidResponse_DataLost = 3000,
    InvalidResponse_UnknownError = 3001,
    InvalidResponse_Duplicate = 3002,
    InvalidRequest_IllegalRequest = 21000,
    InvalidRequest_IllegalClient = 21001,
    InvalidRequest_FrequencyFast = 21002,
    InvalidRequest_InvalidAccessToken = 21011,
    InvalidRequest_ClientNotFound = 21100,
    InvalidRequest_DatabaseError = 65530,
    InvalidRequest_MissiongParam = 65531,
    InvalidRequest_ParamError = 65532,
    InvalidRequest_MethodError = 65533,
    InvalidRequest_CSRFError = 65534,
    InvalidRequest_ServerInternalrror = 65535,
    InvalidRequest_ParamTimeOut = 65536,
    InvalidRequest_PermissionDenied = 65537,
};

// The state's name ("InvalidResponse_RecordFail"), or its number as text when it has none (a server
// status outside the list).
std::string ResponseStateName(RESPONSE_STATE state);

// Filled by one request. Url and ProcessTime are not filled.
struct ServerResponse
{
    RESPONSE_STATE State = RESPONSE_STATE::OK;
    std::string ErrorMessage;
    std::string Url;
    int DataLength = 0;
    float ProcessTime = 0.0f;
};

} // namespace vorta
