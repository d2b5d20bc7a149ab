// One message posted on the message bus, waiting for its delivery pass.
#pragma once

#include <any>
#include <string>

namespace vorta
{

// A posted message: its name and its payload (empty when there is none).
struct MessageObject
{
    std::string MsgName;
    std::any MsgValue;
};

} // namespace vorta
