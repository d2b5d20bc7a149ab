// Shared set-up of the tween tests: a clean manager and detached scene objects to animate.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace orbis
{

// Steps the process-wide manager by hand (no engine); every tween is killed between tests.
class TweenFixture : public ::testing::Test
{
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override { TweenManager::Instance().KillAll(false); }
    void TearDown() override { TweenManager::Instance().KillAll(false); }

    // One manager step of dt seconds, game time and real time alike.
    static void Step(float dt = FRAME) { TweenManager::Instance().Update(dt, dt); }
    static void Frames(int count, float dt = FRAME)
    {
        for (int i = 0; i < count; ++i)
        {
            Step(dt);
        }
    }
    // A detached object (not in a scene) whose transform the tests animate.
    Transform& MakeObject(const std::string& name = "Object")
    {
        m_Objects.push_back(std::make_unique<SceneObject>(name));
        return m_Objects.back()->GetTransform();
    }

private:
    std::vector<std::unique_ptr<SceneObject>> m_Objects;
};

} // namespace orbis
