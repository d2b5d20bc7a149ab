// Screen shapes and languages that panel tests boot the game on, with the checks those tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>

#include "engine/platform/StoredSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"

namespace vorta::e2e
{

// A window shape and a language for a panel test. VORTA_SCREENSHOTS names a folder for its pictures.
struct PanelScreen
{
    int Width;
    int Height;
    const char* Language;
};

inline void PrintTo(const PanelScreen& screen, std::ostream* os)
{
    *os << screen.Width << " x " << screen.Height << " " << screen.Language;
}

// The test name's suffix, as "720x1280_English".
inline std::string PanelScreenName(const ::testing::TestParamInfo<PanelScreen>& info)
{
    return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height) + "_" + info.param.Language;
}

// The base options' boot, on a headless window of the screen's shape, in the screen's language.
inline orbis::testing::HarnessOptions OnPanelScreen(const PanelScreen& screen, orbis::testing::HarnessOptions base)
{
    auto boot = std::move(base.Boot);
    base.Boot = [screen, boot](orbis::Engine& engine)
    {
        orbis::StoredSettings::SetString("language", screen.Language);
        orbis::RenderSettings render;
        render.Window.Width = screen.Width;
        render.Window.Height = screen.Height;
        render.Window.Headless = true;
        if (auto module = orbis::RenderModule::Create(render))
        {
            engine.AddModule(std::move(module));
        }
        return boot(engine);
    };
    return base;
}

// Expects the rectangle at the path to lie wholly on the screen.
inline void ExpectOnScreen(orbis::testing::Harness& game, const std::string& path)
{
    auto* rect = game.Find<orbis::RectTransform>(path);
    ASSERT_NE(rect, nullptr) << path;
    orbis::Vec3 corners[4];
    rect->GetWorldCorners(corners);
    const orbis::Vec2 size = orbis::Screen::Size();
    for (const orbis::Vec3& corner : {corners[0], corners[2]})
    {
        const orbis::Vec3 point = orbis::Camera::GetMain()->WorldToScreenPoint(corner);
        EXPECT_GE(point.x, -0.5f) << path;
        EXPECT_GE(point.y, -0.5f) << path;
        EXPECT_LE(point.x, size.x + 0.5f) << path;
        EXPECT_LE(point.y, size.y + 0.5f) << path;
    }
}

// Saves a picture of the screen as VORTA_SCREENSHOTS/<what>_<shape>_<language>.png, when the folder is named.
inline void TakePanelPicture(orbis::testing::Harness& game, const PanelScreen& screen, const std::string& what)
{
    if (const char* folder = std::getenv("VORTA_SCREENSHOTS"))
    {
        EXPECT_TRUE(game.Screenshot(std::string(folder) + "/" + what + "_" + std::to_string(screen.Width) + "x" +
                                    std::to_string(screen.Height) + "_" + screen.Language + ".png"));
    }
}

} // namespace vorta::e2e
