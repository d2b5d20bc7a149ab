// A particle effect: emission by rate and bursts, motion under gravity, size and colour over life.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/fx/ColorGradient.h"
#include "engine/fx/FloatCurve.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

namespace orbis
{

class Sprite;

// Where particles live once emitted.
enum class ParticleSimulationSpace
{
    // In the system's local space: they follow the object as it moves.
    Local,
    // In world space: they stay where they were emitted (trails).
    World,
};

// A value picked uniformly between Min and Max for each new particle.
struct FloatRange
{
    float Min = 0.0f;
    float Max = 0.0f;
    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : Min(value), Max(value) {}
    constexpr FloatRange(float min, float max) : Min(min), Max(max) {}
};

// Count particles emitted at once when the playback time reaches Time (seconds into each cycle).
struct ParticleBurst
{
    float Time = 0.0f;
    int Count = 0;
};

// One live particle, in simulation space.
struct Particle
{
    Vec2 Position;
    Vec2 Velocity;
    float Age = 0.0f;
    float Lifetime = 1.0f;
    float StartSize = 1.0f;
    float Rotation = 0.0f;
    float RotationSpeed = 0.0f;
    Color StartColor;
};

// Plays for Duration seconds (again and again when looping), emitting Rate particles per second and
// the bursts at their times. Each particle starts at the emitter (or at a random point of a circle of
// ShapeRadius around it), heading Direction ± Spread/2 degrees (90 is up) at the start speed, then
// moves under Gravity and dies after its lifetime; its size is the start size × SizeOverLifetime and
// its colour the start colour × ColorOverLifetime, both at age / lifetime. Particles are drawn as
// tinted quads of the sprite (a plain square without one), centred on their position, rotated.
//
// The simulation steps in Update with the frame's game time (unscaled time when UnscaledTime is set).
// New particles appear at age 0 in the frame that emits them and move from the next frame on. Random
// choices come from the system's own generator: a fixed Seed repeats the same effect; otherwise a seed
// is drawn from the engine's random source (so a seeded game repeats too).
//
// In World space, particles take the emitter's world rotation for their direction and its scale
// (the mean of x and y) for their start size, speed and shape at the moment they are emitted.
//
// Cameras draw the system like any renderer. A UI host instead sets DrawnByHost and calls
// DrawParticles from its own draw with the placement of its choosing.
//
// File fields: "duration", "loop", "playOnAwake", "startLifetime", "startSpeed", "startSize",
// "startRotation", "rotationSpeed" (each a number or [min, max]), "startColor" (a colour, or a list of
// two colours to pick between), "direction", "spread", "shapeRadius", "gravity" ([x, y]), "rate",
// "bursts" ([{ "time": t, "count": n }]), "maxParticles", "sizeOverLifetime" (a number or
// [[t, v], ...]), "colorOverLifetime" ([[t, colour], ...]), "simulationSpace" ("Local" or "World"),
// "sprite" (a sprite name), "seed" (int), "unscaledTime", "drawnByHost", plus the Renderer fields.
class ParticleSystem final : public Renderer
{
public:
    static constexpr int DEFAULT_MAX_PARTICLES = 1000;

    // What the effect looks like and how it moves; change it before Play or while playing.
    float Duration = 1.0f;
    bool Loop = true;
    bool PlayOnAwake = true;
    FloatRange StartLifetime{1.0f};
    FloatRange StartSpeed{1.0f};
    FloatRange StartSize{0.1f};
    FloatRange StartRotation{0.0f};
    FloatRange RotationSpeed{0.0f};
    Color StartColor = Color::White();
    // The start colour is picked between StartColor and this one.
    Color StartColorAlt = Color::White();
    bool RandomStartColor = false;
    float Direction = 90.0f;
    float Spread = 0.0f;
    float ShapeRadius = 0.0f;
    Vec2 Gravity{0.0f, 0.0f};
    float Rate = 10.0f;
    std::vector<ParticleBurst> Bursts;
    int MaxParticles = DEFAULT_MAX_PARTICLES;
    FloatCurve SizeOverLifetime;
    ColorGradient ColorOverLifetime;
    ParticleSimulationSpace SimulationSpace = ParticleSimulationSpace::Local;
    bool UnscaledTime = false;

    ParticleSystem() = default;

    // Starts from the beginning of a cycle (the particles alive stay). Does nothing while playing.
    void Play();
    // Stops emitting; the particles alive play out their lives (clear: they vanish at once).
    void Stop(bool clear = false);
    // Removes every particle; emission goes on if playing.
    void Clear();
    // Runs the simulation forward by seconds right now, as frames of at most step seconds (tests,
    // pre-warming an effect that should appear mid-flight).
    void Simulate(float seconds, float step = 1.0f / 60.0f);

    // Between Play and Stop, or until a one-shot system has ended and its last particle died.
    bool IsPlaying() const { return m_Playing; }
    // Playing and inside its duration (always, when looping).
    bool IsEmitting() const;
    // Emitting or still holding particles.
    bool IsAlive() const { return IsEmitting() || !m_Particles.empty(); }
    // Seconds into the current cycle.
    float GetTime() const { return m_Time; }
    int GetParticleCount() const { return static_cast<int>(m_Particles.size()); }
    const std::vector<Particle>& GetParticles() const { return m_Particles; }
    float GetDuration() const { return Duration; }

    // Fixes the random sequence; takes effect at the next Play (or now, when not yet played).
    void SetRandomSeed(std::uint32_t seed);
    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
    // A UI host draws this system itself; cameras then skip it.
    bool IsDrawnByHost() const { return m_DrawnByHost; }
    void SetDrawnByHost(bool drawnByHost) { m_DrawnByHost = drawnByHost; }

    // Maps simulation space to world space: the world matrix in Local space, identity in World space.
    Transform::Affine SimulationToWorld() const;
    // Draws the particles into a pass; model maps simulation space to the pass's view space, alpha
    // multiplies every particle's (a canvas group's fade).
    void DrawParticles(RenderContext& context, const Transform::Affine& model, float alpha = 1.0f);

    bool GetWorldBounds(Rect& bounds) const override;
    void Draw(RenderContext& context) override;
    void ReadFields(FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Step(float dt);
    // Emits what the rate and the bursts owe over the next dt seconds of the cycle.
    void RunEmission(float dt);
    void Emit(int count);
    void Restart();
    float RandomBetween(const FloatRange& range);
    float Random01();

    std::vector<Particle> m_Particles;
    std::shared_ptr<Sprite> m_Sprite;
    bool m_Playing = false;
    bool m_DrawnByHost = false;
    float m_Time = 0.0f;
    // Whole cycles played since Play (looping).
    int m_Cycle = 0;
    // Fraction of a particle owed by the rate.
    float m_RateDebt = 0.0f;
    // Bursts already fired in the current cycle (by index).
    std::vector<bool> m_BurstFired;
    bool m_HasSeed = false;
    std::uint32_t m_Seed = 0;
    std::mt19937 m_Random;
    std::vector<Vertex2D> m_Vertices;
    std::vector<int> m_Indices;
};

} // namespace orbis
