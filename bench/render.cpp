// Frame time of the offscreen GL renderer drawing a full board of rotated, tinted, alpha-blended tiles,
// face, picture and cover on one atlas page as the build packs the tile art; beside it, the same
// triangles drawn by a bare SDL loop in one call, which is what the renderer itself costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "bench/BareFrame.h"
#include "engine/assets/AtlasPacker.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace
{

using namespace orbis;

constexpr int WIDTH = 720;
constexpr int HEIGHT = 1280;
constexpr int TILE_W = 100;
constexpr int TILE_H = 120;
constexpr int TILES = 400;

// A tile face: an opaque rounded rectangle with a soft transparent border.
Image TilePicture(Rgba8 colour)
{
    constexpr float RADIUS = 14.0f;
    Image image(TILE_W, TILE_H);
    for (int y = 0; y < TILE_H; ++y)
    {
        for (int x = 0; x < TILE_W; ++x)
        {
            const float dx = std::max({RADIUS - x - 0.5f, x + 0.5f - (TILE_W - RADIUS), 0.0f});
            const float dy = std::max({RADIUS - y - 0.5f, y + 0.5f - (TILE_H - RADIUS), 0.0f});
            const float outside = std::sqrt(dx * dx + dy * dy) - RADIUS;
            const float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
            image.Set(x, y, {colour.r, colour.g, colour.b, static_cast<std::uint8_t>(coverage * 255.0f)});
        }
    }
    return image;
}

// Face, picture and cover packed onto one page, as the tile atlas holds them.
std::vector<std::shared_ptr<Sprite>> TileSprites()
{
    const Image pictures[3] = {TilePicture({255, 246, 224, 255}), TilePicture({90, 200, 120, 255}),
                               TilePicture({0, 0, 0, 255})};
    const char* names[3] = {"face", "icon", "cover"};
    std::vector<AtlasPacker::Input> inputs;
    for (int i = 0; i < 3; ++i)
    {
        inputs.push_back({names[i], &pictures[i]});
    }
    AtlasPackResult packed = AtlasPacker::Pack(inputs);
    auto page = Texture::FromImage(std::move(packed.Pages.front()), "tile page");
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const AtlasPlacement& placed : packed.Placements)
    {
        const Rect region{static_cast<float>(placed.X), static_cast<float>(placed.Y), static_cast<float>(placed.Width),
                          static_cast<float>(placed.Height)};
        sprites.push_back(std::make_shared<Sprite>(page, region, Vec2{0.5f, 0.5f}, Sprite::DEFAULT_PIXELS_PER_UNIT,
                                                   SpriteBorder{}, placed.Name));
    }
    return sprites;
}

class RenderFixture
{
public:
    explicit RenderFixture(int spritesPerTile)
    {
        Time::SetClock(std::make_unique<VirtualClock>(1.0 / 60.0));
        m_Engine = std::make_unique<Engine>(EngineConfig{});
        m_Engine->Scenes().CreateScene("Bench");
        RenderSettings settings;
        settings.Window.Width = WIDTH;
        settings.Window.Height = HEIGHT;
        settings.Window.Headless = true;
        // As the game draws in its window: no kept frame copy.
        settings.KeepFrame = false;
        auto module = RenderModule::Create(settings);
        if (!module)
        {
            return;
        }
        m_Render = module.get();
        m_Engine->AddModule(std::move(module));

        SceneObject& cameraObject = SceneObject::Create("Camera");
        cameraObject.GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        cameraObject.AddComponent<Camera>().SetOrthographicSize(HEIGHT / 200.0f);

        const std::vector<std::shared_ptr<Sprite>> sprites = TileSprites();
        // 20 columns x 20 rows over the screen, each tile turned and tinted differently.
        for (int i = 0; i < TILES; ++i)
        {
            const int col = i % 20;
            const int row = i / 20;
            SceneObject& tile = SceneObject::Create("tile");
            tile.GetTransform().SetLocalPosition({-3.3f + col * 0.35f, -6.0f + row * 0.62f, static_cast<float>(i % 4)});
            tile.GetTransform().SetLocalRotation(static_cast<float>((i * 37) % 360));
            for (int s = 0; s < spritesPerTile; ++s)
            {
                SceneObject& part = SceneObject::Create("part", &tile.GetTransform());
                auto& renderer = part.AddComponent<SpriteRenderer>();
                renderer.SetSprite(sprites[s]);
                renderer.SetSortingOrder((TILES - i) * 10 + s);
                renderer.SetColor(Color(1.0f, 0.6f + 0.4f * ((i * 7) % 10) / 10.0f, 0.8f, s == 2 ? 0.4f : 0.85f));
                if (s == 1)
                {
                    part.GetTransform().SetLocalScale(0.7f);
                }
            }
        }
    }
    ~RenderFixture()
    {
        m_Engine.reset();
        Time::SetClock(nullptr);
    }

    bool Ok() const { return m_Render != nullptr; }
    const std::string& Driver() const { return m_Render->DriverName(); }

    // One drawn frame, waited for: reading a pixel back makes the GPU finish it.
    void Frame()
    {
        m_Render->Render();
        Finish(m_Render->GetDevice().GetSdlRenderer());
    }
    int DrawCalls() const { return m_Render->DrawCallsLastFrame(); }
    RenderDevice& Device() { return m_Render->GetDevice(); }
    static void Finish(SDL_Renderer* renderer)
    {
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }

private:
    std::unique_ptr<Engine> m_Engine;
    RenderModule* m_Render = nullptr;
};

void RunFrames(benchmark::State& state, int spritesPerTile)
{
    RenderFixture fixture(spritesPerTile);
    if (!fixture.Ok())
    {
        state.SkipWithError("no headless renderer");
        return;
    }
    // Uploads and first-frame work out of the measurement; the second frame is kept for the bare loop.
    fixture.Frame();
    RenderDevice& device = fixture.Device();
    device.SetRecording(true);
    fixture.Frame();
    const bench::BareFrame bare = bench::Flatten(device.Recorded());
    device.SetRecording(false);
    SDL_Renderer* renderer = device.GetSdlRenderer();
    using Clock = std::chrono::steady_clock;
    double bareSeconds = 0.0;
    for (auto _ : state)
    {
        fixture.Frame();
        // The bare loop in turn, outside the measured time, so both see the same machine.
        state.PauseTiming();
        const auto t0 = Clock::now();
        bench::DrawBare(renderer, bare);
        RenderFixture::Finish(renderer);
        bareSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.SetLabel(fixture.Driver() + ", " + std::to_string(fixture.DrawCalls()) + " draw calls, budget 8 ms");
    state.counters["sprites"] = static_cast<double>(TILES * spritesPerTile);
    state.counters["bare_ms"] = bareSeconds / n * 1000.0;
}

// The budget case: 400 tile sprites.
void BM_Render400TileSprites(benchmark::State& state) { RunFrames(state, 1); }
BENCHMARK(BM_Render400TileSprites)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A board as the game builds it: face, picture and cover for each of 400 tiles.
void BM_Render400TilesWithPictureAndCover(benchmark::State& state) { RunFrames(state, 3); }
BENCHMARK(BM_Render400TilesWithPictureAndCover)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
