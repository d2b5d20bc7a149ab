/*
 * Simulates and draws a 2D particle effect. Update feeds frame time to Step, which ages and moves
 * living particles, removes expired ones and then lets RunEmission work out how many new ones Emit
 * should create. Particles live either in world space, with the object's placement baked in at
 * birth, or in local space, where the placement is applied when drawing; SimulationToWorld hides
 * that difference from drawing and bounds. Play resets the clock, burst flags and random
 * generator, so a seeded effect can repeat its random choices.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/FieldReader.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteResolver.h"
#include "engine/time/Time.h"

namespace orbis
{

namespace
{
constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;
// Half the diagonal of a unit square: how far a rotated particle quad reaches from its centre.
constexpr float HALF_DIAGONAL = 0.70711f;
// A frame longer than this is split so a stall does not fire a loop's bursts out of order.
constexpr int MAX_CYCLES_PER_STEP = 16;

// An absent field leaves the range as it was, and a malformed one does the same after a warning.
void ReadRange(const FieldReader& fields, const char* name, FloatRange& out)
{
    const FieldReader::Json* raw = fields.Raw(name);
    if (raw == nullptr)
    {
        return;
    }
    if (raw->is_number())
    {
        out = FloatRange(raw->get<float>());
    }
    else if (raw->is_array() && raw->size() == 2 && (*raw)[0].is_number() && (*raw)[1].is_number())
    {
        out = FloatRange((*raw)[0].get<float>(), (*raw)[1].get<float>());
    }
    else
    {
        fields.WarnType(name, "a number or [min, max]");
    }
}
} // namespace

// The result is at least 0 and below 1. A float holds 24 bits exactly, so the largest value,
// 16777215 / 16777216, does not round up to 1.
float ParticleSystem::Random01()
{
    // 24 random bits: the same sequence on every platform for a given seed.
    return static_cast<float>(m_Random() >> 8) * (1.0f / 16777216.0f);
}

// A number is drawn even when both ends are equal, so the place in the random sequence does not
// depend on the range. For 2 to 6, a draw of 0.25 gives 3.
float ParticleSystem::RandomBetween(const FloatRange& range)
{
    const float u = Random01();
    return range.Min + (range.Max - range.Min) * u;
}

void ParticleSystem::SetRandomSeed(std::uint32_t seed)
{
    m_HasSeed = true;
    m_Seed = seed;
    // While playing, the running sequence is left alone and the seed takes effect at the next
    // Restart.
    if (!m_Playing)
    {
        m_Random.seed(seed);
    }
}

// Resets the emission state only; living particles are kept, and callers that want an empty start
// clear them first.
void ParticleSystem::Restart()
{
    m_Time = 0.0f;
    m_Cycle = 0;
    m_RateDebt = 0.0f;
    m_BurstFired.assign(Bursts.size(), false);
    // With a seed each run repeats the same sequence; otherwise each run takes a new one from the
    // shared generator.
    m_Random.seed(m_HasSeed ? m_Seed : Random::NextUInt32());
}

void ParticleSystem::Play()
{
    // Playing again does not rewind a running system; call Stop first for that.
    if (m_Playing)
    {
        return;
    }
    Restart();
    m_Playing = true;
}

// Without clear, emission ends but living particles finish their lives, since Update keeps
// stepping while there are some.
void ParticleSystem::Stop(bool clear)
{
    m_Playing = false;
    if (clear)
    {
        Clear();
    }
}

void ParticleSystem::Clear() { m_Particles.clear(); }

// A one-shot system stops emitting at Duration but still counts as playing until its last particle
// is gone.
bool ParticleSystem::IsEmitting() const { return m_Playing && (Loop || m_Time < Duration); }

void ParticleSystem::Simulate(float seconds, float step)
{
    if (step <= 0.0f)
    {
        step = seconds;
    }
    while (seconds > 0.0f)
    {
        const float dt = std::min(seconds, step);
        Step(dt);
        seconds -= dt;
    }
}

void ParticleSystem::Update()
{
    if (m_Playing || !m_Particles.empty())
    {
        Step(UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
}

void ParticleSystem::Step(float dt)
{
    if (dt <= 0.0f)
    {
        return;
    }
    // Existing particles move and age first; those emitted below start next frame.
    for (Particle& p : m_Particles)
    {
        p.Age += dt;
        // Velocity changes before position, so the new speed already counts in this step, and the
        // path depends slightly on the step length. From rest with gravity -10 and dt 0.1, the
        // speed becomes -1 and the move is -0.1. Gravity acts along the axes of the simulation
        // space, so in local space it turns with the object.
        p.Velocity += Gravity * dt;
        p.Position += p.Velocity * dt;
        p.Rotation += p.RotationSpeed * dt;
    }
    // Removing the expired first frees their places under MaxParticles for this step's emission.
    std::erase_if(m_Particles, [](const Particle& p) { return p.Age >= p.Lifetime; });

    if (IsEmitting())
    {
        RunEmission(dt);
    }
    // A one-shot system has played once its time is up and its last particle is gone.
    if (m_Playing && !Loop && m_Time >= Duration && m_Particles.empty())
    {
        m_Playing = false;
    }
}

// Walks the elapsed time through one or more cycles, emitting for each stretch. With Duration 1,
// clock 0.9 and dt 0.3, a looping system covers 0.9 to 1.0, wraps, then covers 0 to 0.2.
void ParticleSystem::RunEmission(float dt)
{
    if (m_BurstFired.size() != Bursts.size())
    {
        // Bursts may have changed since Restart; existing flags are kept and new entries start as
        // not fired.
        m_BurstFired.resize(Bursts.size(), false);
    }
    const float duration = Duration > 0.0f ? Duration : 0.0f;
    float remaining = dt;
    int cycles = 0;
    // The cycle cap bounds the work for a very short Duration or a long stall; time still left
    // after it is dropped.
    while (remaining > 0.0f && cycles <= MAX_CYCLES_PER_STEP)
    {
        const float start = m_Time;
        const float end = std::min(start + remaining, duration);
        const float span = end - start;
        m_RateDebt += std::max(Rate, 0.0f) * span;
        // Only whole particles are emitted, and the fraction is carried over. At rate 10 and dt
        // 0.25 the debt is 2.5: two are emitted and 0.5 stays, so the next step reaches 3.
        int count = static_cast<int>(m_RateDebt);
        m_RateDebt -= static_cast<float>(count);
        for (std::size_t i = 0; i < Bursts.size(); ++i)
        {
            // The stretch includes its start but not its end, so a burst on the border between two
            // steps fires once, in the later one. A burst timed at Duration or beyond does not
            // fire, because end never passes the duration.
            if (!m_BurstFired[i] && Bursts[i].Time >= start && Bursts[i].Time < end)
            {
                m_BurstFired[i] = true;
                count += std::max(Bursts[i].Count, 0);
            }
        }
        Emit(count);
        remaining -= span;
        m_Time = end;
        if (m_Time < duration)
        {
            break;
        }
        if (!Loop)
        {
            m_Time = duration;
            break;
        }
        // The next cycle begins: its bursts fire again.
        m_Time = 0.0f;
        ++m_Cycle;
        ++cycles;
        std::fill(m_BurstFired.begin(), m_BurstFired.end(), false);
        // With no duration the span is 0 and the remaining time would never shrink, so further
        // passes would do nothing.
        if (duration <= 0.0f)
        {
            break;
        }
    }
}

void ParticleSystem::Emit(int count)
{
    // Particles beyond the free room are dropped, not postponed to a later step.
    count = std::min(count, std::max(MaxParticles, 0) - static_cast<int>(m_Particles.size()));
    if (count <= 0)
    {
        return;
    }
    const bool world = SimulationSpace == ParticleSimulationSpace::World;
    // In world space the placement is read once for the batch; later movement of the object leaves
    // these particles where they are.
    const Transform::Affine placement = world ? GetTransform().GetWorldMatrix() : Transform::Affine{};
    float scale = 1.0f;
    if (world)
    {
        const Vec3 lossy = GetTransform().GetLossyScale();
        // A particle has a single size, so the two axis scales are averaged without their signs:
        // (2, -4) gives 3.
        scale = (std::fabs(lossy.x) + std::fabs(lossy.y)) * 0.5f;
    }
    for (int i = 0; i < count; ++i)
    {
        // Every particle draws its random numbers in the same order, so a seed repeats the effect.
        const float lifetime = RandomBetween(StartLifetime);
        // Spread is the full width of the cone around Direction: direction 90 with spread 30 gives
        // angles from 75 up to 105 degrees.
        const float angle = (Direction + (Random01() - 0.5f) * Spread) * DEG_TO_RAD;
        const float speed = RandomBetween(StartSpeed);
        const float size = RandomBetween(StartSize);
        const float rotation = RandomBetween(StartRotation);
        const float rotationSpeed = RandomBetween(RotationSpeed);
        // Drawn even when only one start colour is in use, so switching that option does not shift
        // the numbers that follow.
        const float colorPick = Random01();
        // The square root spreads particles evenly over the disc's area. A draw of 0.25 gives half
        // the radius, and the inner half of the radius holds just a quarter of the area.
        const float radius = ShapeRadius * std::sqrt(Random01());
        const float around = Random01() * 2.0f * std::numbers::pi_v<float>;
        // Tested only after all the draws, so a skipped particle uses up as many random numbers as
        // a created one.
        if (lifetime <= 0.0f)
        {
            continue;
        }
        Particle p;
        p.Lifetime = lifetime;
        const Vec2 offset{radius * std::cos(around), radius * std::sin(around)};
        const Vec2 velocity{std::cos(angle) * speed, std::sin(angle) * speed};
        if (world)
        {
            p.Position = placement.Apply(Vec3(offset, 0.0f)).XY();
            // Only the rotation and scale part applies to a velocity; adding the translation would
            // make speed depend on where the object stands.
            p.Velocity = {placement.a * velocity.x + placement.c * velocity.y,
                          placement.b * velocity.x + placement.d * velocity.y};
            p.StartSize = size * scale;
        }
        else
        {
            p.Position = offset;
            p.Velocity = velocity;
            p.StartSize = size;
        }
        p.Rotation = rotation;
        p.RotationSpeed = rotationSpeed;
        p.StartColor = RandomStartColor ? Color::Lerp(StartColor, StartColorAlt, colorPick) : StartColor;
        m_Particles.push_back(p);
    }
}

// World-space particles already hold world coordinates, so they need the identity; applying the
// object's matrix would place them twice.
Transform::Affine ParticleSystem::SimulationToWorld() const
{
    return SimulationSpace == ParticleSimulationSpace::World ? Transform::Affine{} : GetTransform().GetWorldMatrix();
}

// Builds all visible particles into one triangle batch. The model matrix takes simulation space to
// the space the caller draws in, and alpha fades the whole effect.
void ParticleSystem::DrawParticles(RenderContext& context, const Transform::Affine& model, float alpha)
{
    if (m_Particles.empty() || alpha <= 0.0f)
    {
        return;
    }
    // Without a textured sprite the full 0..1 range and a null texture are passed on.
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    Texture* texture = nullptr;
    if (m_Sprite && m_Sprite->GetTexture())
    {
        texture = m_Sprite->GetTexture().get();
        u0 = m_Sprite->U0();
        v0 = m_Sprite->V0();
        u1 = m_Sprite->U1();
        v1 = m_Sprite->V1();
    }
    // The buffers are members, so clearing them keeps their capacity for the next draw.
    m_Vertices.clear();
    m_Indices.clear();
    for (const Particle& p : m_Particles)
    {
        // Normalises the age for the lifetime curves: 0.5 seconds into a lifetime of 2 gives 0.25.
        const float t = p.Lifetime > 0.0f ? p.Age / p.Lifetime : 1.0f;
        const float size = p.StartSize * SizeOverLifetime.Evaluate(t);
        Color tint = p.StartColor * ColorOverLifetime.Evaluate(t);
        tint.a *= alpha;
        if (size <= 0.0f || tint.a <= 0.0f)
        {
            continue;
        }
        const float half = size * 0.5f;
        // Cosine and sine already include the half size, so the corners below need only sums. With
        // size 2 and no rotation, c is 1 and s is 0, giving (-1, -1), (1, -1), (1, 1) and (-1, 1).
        const float c = std::cos(p.Rotation * DEG_TO_RAD) * half;
        const float s = std::sin(p.Rotation * DEG_TO_RAD) * half;
        // Corners lower-left, lower-right, upper-right, upper-left of the rotated square.
        const Vec2 local[4] = {{-c + s, -s - c}, {c + s, s - c}, {c - s, s + c}, {-c - s, -s + c}};
        const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        // Indices count from the start of the shared vertex list, and skipped particles add no
        // vertices, so the base comes from the list size and not from the particle's number.
        const int base = static_cast<int>(m_Vertices.size());
        for (int k = 0; k < 4; ++k)
        {
            // Corners are added in simulation space before the matrix. Local particles therefore
            // get the object's scale here, while world particles received it in Emit.
            const Vec3 view = model.Apply(Vec3(p.Position + local[k], 0.0f));
            m_Vertices.push_back(Vertex2D{view.XY(), uvs[k], tint});
        }
        // Two triangles share the lower-left to upper-right diagonal; the second quad uses 4, 5, 6
        // and 4, 6, 7.
        for (int index : {0, 1, 2, 0, 2, 3})
        {
            m_Indices.push_back(base + index);
        }
    }
    if (!m_Vertices.empty())
    {
        context.DrawTriangles(texture, m_Vertices.data(), static_cast<int>(m_Vertices.size()), m_Indices.data(),
                              static_cast<int>(m_Indices.size()));
    }
}

// Encloses the particle centres, widens that box by the largest reach, then maps it to world
// space. The result may be larger than the drawn area but needs no rotated corners per particle.
bool ParticleSystem::GetWorldBounds(Rect& bounds) const
{
    if (m_Particles.empty() || m_DrawnByHost)
    {
        // Nothing to draw: an empty rectangle far outside any view.
        bounds = {-1e30f, -1e30f, 0.0f, 0.0f};
        return true;
    }
    float minX = m_Particles[0].Position.x, maxX = minX;
    float minY = m_Particles[0].Position.y, maxY = minY;
    float reach = 0.0f;
    for (const Particle& p : m_Particles)
    {
        minX = std::min(minX, p.Position.x);
        maxX = std::max(maxX, p.Position.x);
        minY = std::min(minY, p.Position.y);
        maxY = std::max(maxY, p.Position.y);
        const float t = p.Lifetime > 0.0f ? p.Age / p.Lifetime : 1.0f;
        // Uses the current size, since the curve can make a particle larger than it was at birth.
        // Size 2 reaches about 1.414 at the worst rotation.
        reach = std::max(reach, std::fabs(p.StartSize * SizeOverLifetime.Evaluate(t)) * HALF_DIAGONAL);
    }
    minX -= reach;
    minY -= reach;
    maxX += reach;
    maxY += reach;
    const Transform::Affine m = SimulationToWorld();
    // All four corners are needed, because under rotation any of them can become an extreme.
    const Vec3 corners[4] = {m.Apply({minX, minY, 0}), m.Apply({maxX, minY, 0}), m.Apply({maxX, maxY, 0}),
                             m.Apply({minX, maxY, 0})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec3& c : corners)
    {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    bounds = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// When a host draws the particles this does nothing, which keeps them from being drawn twice.
void ParticleSystem::Draw(RenderContext& context)
{
    if (!m_DrawnByHost)
    {
        DrawParticles(context, SimulationToWorld());
    }
}

void ParticleSystem::OnEnable()
{
    if (PlayOnAwake)
    {
        // Play ignores a system that is already playing, so it is stopped and emptied first to get
        // a fresh start.
        Stop(true);
        Play();
    }
}

// Nothing survives a disable; enabling starts the effect again only with PlayOnAwake.
void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::ReadFields(FieldReader& fields)
{
    Renderer::ReadFields(fields);
    fields.Read("duration", Duration);
    fields.Read("loop", Loop);
    fields.Read("playOnAwake", PlayOnAwake);
    ReadRange(fields, "startLifetime", StartLifetime);
    ReadRange(fields, "startSpeed", StartSpeed);
    ReadRange(fields, "startSize", StartSize);
    ReadRange(fields, "startRotation", StartRotation);
    ReadRange(fields, "rotationSpeed", RotationSpeed);
    if (const FieldReader::Json* raw = fields.Raw("startColor"))
    {
        // A single colour given as numbers starts with a number, so two entries of which the first
        // is not a number mean a pair of colours.
        if (raw->is_array() && raw->size() == 2 && !(*raw)[0].is_number())
        {
            // Two colours to pick between.
            const FieldReader::Json pair = {{"a", (*raw)[0]}, {"b", (*raw)[1]}};
            // Wrapping the two entries as named fields lets the reader's normal colour parsing
            // handle each form.
            FieldReader colors(pair, fields.Context() + " (startColor)", nullptr, nullptr);
            colors.Read("a", StartColor);
            colors.Read("b", StartColorAlt);
            RandomStartColor = true;
        }
        else
        {
            fields.Read("startColor", StartColor);
            RandomStartColor = false;
        }
    }
    fields.Read("direction", Direction);
    fields.Read("spread", Spread);
    fields.Read("shapeRadius", ShapeRadius);
    fields.Read("gravity", Gravity);
    fields.Read("rate", Rate);
    if (const FieldReader::Json* raw = fields.Raw("bursts"))
    {
        bool valid = raw->is_array();
        // Collected aside so that one malformed entry rejects the whole list and the present
        // bursts stay.
        std::vector<ParticleBurst> bursts;
        if (valid)
        {
            for (const auto& entry : *raw)
            {
                // Lookup by key is done only on objects; for other entries the end iterator stands
                // for a missing key.
                auto time = entry.is_object() ? entry.find("time") : entry.end();
                auto count = entry.is_object() ? entry.find("count") : entry.end();
                int n = 0;
                if (!entry.is_object() || time == entry.end() || count == entry.end() || !time->is_number() ||
                    !FieldReader::ToInt(*count, n))
                {
                    valid = false;
                    break;
                }
                bursts.push_back({time->get<float>(), n});
            }
        }
        if (valid)
            Bursts = std::move(bursts);
        else
            fields.WarnType("bursts", "a list of { \"time\": t, \"count\": n }");
    }
    fields.Read("maxParticles", MaxParticles);
    FloatCurve::Read(fields, "sizeOverLifetime", SizeOverLifetime);
    ColorGradient::Read(fields, "colorOverLifetime", ColorOverLifetime);
    if (fields.Has("simulationSpace"))
    {
        std::string space;
        fields.Read("simulationSpace", space);
        // The names are case-sensitive, and an unknown one keeps the current space after a
        // warning.
        if (space == "Local")
            SimulationSpace = ParticleSimulationSpace::Local;
        else if (space == "World")
            SimulationSpace = ParticleSimulationSpace::World;
        else
            fields.WarnType("simulationSpace", "\"Local\" or \"World\"");
    }
    if (fields.Has("seed"))
    {
        int seed = 0;
        fields.Read("seed", seed);
        // A negative seed wraps to a large unsigned number: -1 becomes 4294967295.
        SetRandomSeed(static_cast<std::uint32_t>(seed));
    }
    fields.Read("unscaledTime", UnscaledTime);
    fields.Read("drawnByHost", m_DrawnByHost);
    if (fields.Has("sprite"))
    {
        std::string name;
        fields.Read("sprite", name);
        // An empty name is a deliberate way to remove the sprite, unlike an absent field, which
        // changes nothing.
        if (name.empty())
        {
            m_Sprite.reset();
        }
        else if (auto sprite = SpriteResolver::Resolve(name))
        {
            m_Sprite = std::move(sprite);
        }
        else
        {
            Log::Error(fields.Context() + ": sprite '" + name + "' not found; particles are drawn as plain squares");
        }
    }
}

} // namespace orbis
