#include "engine/core/Object.h"

namespace orbis
{

namespace
{
std::int64_t g_NextInstanceId = 1;
}

Object::Object() : m_InstanceId(g_NextInstanceId++), m_Life(std::make_shared<ObjectLife>()) {}

Object::~Object() { m_Life->Alive = false; }

} // namespace orbis
