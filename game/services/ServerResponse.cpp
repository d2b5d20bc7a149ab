/*
 * Turns a response state into text: a listed state gives its enumerator's name, another value its
 * number.
 */
#include "game/services/ServerResponse.h"

namespace vorta
{

// Each string matches its enumerator letter for letter, so a name found in output can be searched
// for in the code. A new state needs its own case here; until then it appears as a number.
std::string ResponseStateName(RESPONSE_STATE state)
{
    // There is no default label, which lets compilers that check enum switches warn about an
    // enumerator without a case.
    switch (state)
    {
    case RESPONSE_STATE::OK:
        return "OK";
    case RESPONSE_STATE::Busy:
        return "Busy";
    case RESPONSE_STATE::InvalidResponse_ForceUpdate:
        return "InvalidResponse_ForceUpdate";
    case RESPONSE_STATE::InvalidResponse_RecommandUpdate:
        return "InvalidResponse_RecommandUpdate";
    case RESPONSE_STATE::InvalidResponse_RecordFail:
        return "InvalidResponse_RecordFail";
    case RESPONSE_STATE::InvalidResponse_NotFound:
        return "InvalidResponse_NotFound";
    case RESPONSE_STATE::WWWError:
        return "WWWError";
    case RESPONSE_STATE::WWWError_ConnectTimeout:
        return "WWWError_ConnectTimeout";
    case RESPONSE_STATE::InvalidResponse_DataLost:
        return "InvalidResponse_DataLost";
    case RESPONSE_STATE::InvalidResponse_UnknownError:
        return "InvalidResponse_UnknownError";
    case RESPONSE_STATE::InvalidResponse_Duplicate:
        return "InvalidResponse_Duplicate";
    case RESPONSE_STATE::InvalidRequest_IllegalRequest:
        return "InvalidRequest_IllegalRequest";
    case RESPONSE_STATE::InvalidRequest_IllegalClient:
        return "InvalidRequest_IllegalClient";
    case RESPONSE_STATE::InvalidRequest_FrequencyFast:
        return "InvalidRequest_FrequencyFast";
    case RESPONSE_STATE::InvalidRequest_InvalidAccessToken:
        return "InvalidRequest_InvalidAccessToken";
    case RESPONSE_STATE::InvalidRequest_ClientNotFound:
        return "InvalidRequest_ClientNotFound";
    case RESPONSE_STATE::InvalidRequest_DatabaseError:
        return "InvalidRequest_DatabaseError";
    case RESPONSE_STATE::InvalidRequest_MissiongParam:
        return "InvalidRequest_MissiongParam";
    case RESPONSE_STATE::InvalidRequest_ParamError:
        return "InvalidRequest_ParamError";
    case RESPONSE_STATE::InvalidRequest_MethodError:
        return "InvalidRequest_MethodError";
    case RESPONSE_STATE::InvalidRequest_CSRFError:
        return "InvalidRequest_CSRFError";
    case RESPONSE_STATE::InvalidRequest_ServerInternalrror:
        return "InvalidRequest_ServerInternalrror";
    case RESPONSE_STATE::InvalidRequest_ParamTimeOut:
        return "InvalidRequest_ParamTimeOut";
    case RESPONSE_STATE::InvalidRequest_PermissionDenied:
        return "InvalidRequest_PermissionDenied";
    }
    // Reached by values that no case lists. These can occur because a response's integer status is
    // taken over as the state, whatever the server sent: 999, if no enumerator has that value,
    // comes out as "999", so the number is not lost.
    return std::to_string(static_cast<int>(state));
}

} // namespace vorta
