/*
 * Numbers objects from a rising counter and keeps each object's death flag in step with the token
 * its Refs share.
 */
#include "engine/core/Object.h"

namespace orbis
{

namespace
{
std::int64_t g_NextInstanceId = 1;
}

Object::Object() : m_InstanceId(g_NextInstanceId++) {}

Object::~Object() { MarkDead(); }

const std::shared_ptr<ObjectLife>& Object::GetLife() const
{
    if (!m_Life)
    {
        m_Life = std::make_shared<ObjectLife>();
        // A token first requested after death starts out dead.
        m_Life->Alive = !m_Dead;
    }
    return m_Life;
}

void Object::MarkDead()
{
    m_Dead = true;
    if (m_Life)
    {
        m_Life->Alive = false;
    }
}

} // namespace orbis
