// Screen effects, line renderers and particle systems.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/math/Mathf.h"
#include "platform/render/DrawList.h"
#include "platform/render/ImageCache.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ScreenEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

// Gives screen effects, polylines and particle systems their behaviour in the scene. Each
// component joins the scene's RenderWorld when enabled and must leave it when disabled, since the
// lists are searched by pointer. Lines are handed over as they stand, while particles are
// simulated in Update and only read in Draw. A particle system keeps its living particles in the
// first alive_ slots of a pool sized by Awake or Play; Emit appends to that range and Update
// closes the gaps.
void RenderWorld::RemoveEffect(ScreenEffect* e) {
    effects_.erase(std::remove(effects_.begin(), effects_.end(), e), effects_.end());
}

// ScreenEffect ----------------------------------------------------------------------------

MS_REGISTER_COMPONENT(ScreenEffect)
void ScreenEffect::Reflect(TypeBuilder<ScreenEffect>& t) {
    t.Field("shader", &ScreenEffect::shader);
}

ScreenPassSettings& ScreenEffect::Settings() {
    if (settings_.Name() != shader) {
        // Keep the parameters when the pass is renamed in data before the first frame.
        ScreenPassSettings renamed(shader);
        settings_ = renamed;
    }
    return settings_;
}

// Settings() is called for its side effect: settings_ then carries the name in `shader` before the
// effect joins the list.
void ScreenEffect::OnEnable() {
    Settings();
    scene().Service<RenderWorld>().AddEffect(this);
}
void ScreenEffect::OnDisable() {
    scene().Service<RenderWorld>().RemoveEffect(this);
}

// LineRenderer ----------------------------------------------------------------------------

MS_REGISTER_COMPONENT(LineRenderer)
void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
    t.Field("points", &LineRenderer::points)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("sortingLayerName", &LineRenderer::sortingLayerName)
        .Field("sortingOrder", &LineRenderer::sortingOrder);
}

// Grows the line when needed but does not shrink it. Setting index 3 on a line of two points makes
// four, with index 2 left at Vec2's default value.
void LineRenderer::SetPosition(size_t index, Vec2 p) {
    if (index >= points.size()) points.resize(index + 1);
    points[index] = p;
}

void LineRenderer::OnEnable() {
    scene().Service<RenderWorld>().Add(static_cast<WorldDrawable*>(this));
}
void LineRenderer::OnDisable() {
    scene().Service<RenderWorld>().Remove(static_cast<WorldDrawable*>(this));
}

void LineRenderer::Draw(RenderContext& ctx) {
    if (points.size() < 2 || width <= 0 || color.a <= 0) return;
    const std::vector<Vec2>* pts = &points;
    if (!useWorldSpace) {
        // The member buffer keeps its capacity between frames, so a line with a steady number of
        // points stops allocating after its first draw. World-space lines skip the copy and pass
        // `points` itself.
        scratch_.resize(points.size());
        for (size_t i = 0; i < points.size(); ++i) scratch_[i] = transform().TransformPoint(points[i]);
        pts = &scratch_;
    }
    ctx.world.DrawLineStrip(*pts, width, color, {SortingLayers::IndexOf(sortingLayerName), sortingOrder},
                            loop);
}

// ParticleSystem --------------------------------------------------------------------------

bool FieldCodec<ParticleBurst>::Load(const json& j, ParticleBurst& v, LoadContext&) {
    if (!j.is_object()) return false;
    if (j.contains("time") && j["time"].is_number()) v.time = j["time"].get<float>();
    // Only a JSON integer is taken: 2.5, and even 5.0, is passed over and `count` keeps its
    // earlier value.
    if (j.contains("count") && j["count"].is_number_integer()) v.count = j["count"].get<int>();
    return true;
}

void FieldCodec<ParticleBurst>::Save(const ParticleBurst& v, json& out, SaveContext&) {
    // nlohmann turns a list of pairs that each start with a string into an object, not an array.
    out = {{"time", v.time}, {"count", v.count}};
}

MS_REGISTER_COMPONENT(ParticleSystem)
void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Range(0, 10000)  // particles a second
        .Field("bursts", &ParticleSystem::bursts)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("direction", &ParticleSystem::direction)
        .Field("spread", &ParticleSystem::spread)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("blend", &ParticleSystem::blend)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Range(1, 10000)  // the pool is made at this size
        .Field("worldSpace", &ParticleSystem::worldSpace)
        .Field("seed", &ParticleSystem::seed)
        .Field("sortingLayerName", &ParticleSystem::sortingLayerName)
        .Field("sortingOrder", &ParticleSystem::sortingOrder);
    t.Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Emit", &ParticleSystem::Emit);
}

// state_ must not be 0, because the shifts and xors would then give 0 for ever. The top 24 bits
// divided by 2^24 fit a float exactly, so the result is at least 0 and stays below 1.
float ParticleSystem::Random01() {
    // xorshift32: tiny, and the same sequence everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Awake() {
    // At least one slot is made even if maxParticles is zero or negative.
    particles_.assign(static_cast<size_t>(std::max(1, maxParticles)), Particle{});
    // The generator is seeded here and not in Play, so a second Play continues the sequence
    // instead of repeating the first run.
    state_ = seed ? seed : 1;
}

void ParticleSystem::OnEnable() {
    scene().Service<RenderWorld>().Add(static_cast<WorldDrawable*>(this));
    // Checked at every enable, so switching the object off and on starts the effect again.
    if (playOnAwake) Play();
}

// Unlike Stop, this drops the living particles at once, so none reappear when the component is
// enabled again.
void ParticleSystem::OnDisable() {
    scene().Service<RenderWorld>().Remove(static_cast<WorldDrawable*>(this));
    playing_ = false;
    alive_ = 0;
}

// Restarts the clock, the emission remainder and the burst cursor. The pool is remade only when
// maxParticles no longer matches its size.
void ParticleSystem::Play() {
    if (particles_.size() != static_cast<size_t>(std::max(1, maxParticles)))
        particles_.assign(static_cast<size_t>(std::max(1, maxParticles)), Particle{});
    playing_ = true;
    time_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    alive_ = 0;
}

// Works whether or not the system is playing. Once the pool is full the rest of `count` is
// dropped, and before Awake or Play has made the pool nothing is emitted. The order of the
// Random01 calls decides which value each property gets, so moving one changes how seeded effects
// look.
void ParticleSystem::Emit(int count) {
    // In local space particles start around zero, and Draw adds the transform's position instead.
    const Vec2 origin = worldSpace ? transform().position() : Vec2{};
    for (int i = 0; i < count && alive_ < static_cast<int>(particles_.size()); ++i) {
        Particle& p = particles_[static_cast<size_t>(alive_++)];
        // Spread is centred on direction: 90 with a spread of 30 gives angles from 75 up to 105
        // degrees.
        const float angle = (direction + (Random01() - 0.5f) * spread) * Mathf::Deg2Rad;
        const float speed = startSpeed.x + (startSpeed.y - startSpeed.x) * Random01();
        Vec2 offset{};
        if (shapeRadius > 0) {
            // The square root spreads particles evenly over the disc's area; without it they would
            // crowd at the centre. These two draws happen only with a radius, so turning it on
            // also shifts every later random value.
            const float a = Random01() * 6.2831853f, r = shapeRadius * std::sqrt(Random01());
            offset = {std::cos(a) * r, std::sin(a) * r};
        }
        p.position = origin + offset;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.age = 0;
        // The floor keeps Draw's age / life from dividing by zero when the lifetime range is zero
        // or negative.
        p.life = std::max(0.01f, lifetime.x + (lifetime.y - lifetime.x) * Random01());
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    if (playing_) {
        const float before = time_;
        time_ += dt;
        // The cursor stops at the first burst not yet due, so `bursts` needs to be in ascending
        // order of time.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_) {
            if (bursts[nextBurst_].time >= before || before == 0) Emit(bursts[nextBurst_].count);
            ++nextBurst_;
        }
        // Fractions are carried over, so low rates still emit at high frame rates. At 10 per
        // second and 0.04 s frames the carry runs 0.4, 0.8, 1.2; the third frame emits one and
        // keeps 0.2.
        emitCarry_ += emissionRate * dt;
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
        if (time_ >= duration) {
            if (loop) {
                // Keeping the remainder stops loops from drifting: with a duration of 1, a time of
                // 1.02 becomes 0.02. The lower bound avoids fmod by zero, which would give NaN.
                time_ = std::fmod(time_, std::max(0.0001f, duration));
                nextBurst_ = 0;
            } else {
                playing_ = false;
            }
        }
    }
    // Runs even when stopped, so living particles finish. `i` advances only for survivors: if slot
    // 1 of 5 expires, slot 4 is moved into it and examined next, which ages the moved particle
    // exactly once. Particles emitted above also age by this frame's dt.
    for (int i = 0; i < alive_;) {
        Particle& p = particles_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.life) {
            p = particles_[static_cast<size_t>(--alive_)];  // swap-remove: order is not drawn
            continue;
        }
        // Velocity changes before position, so the new speed already counts in this frame;
        // swapping the two lines would alter the paths.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticleSystem::Draw(RenderContext& ctx) {
    if (alive_ == 0) return;
    const SortKey key{SortingLayers::IndexOf(sortingLayerName), sortingOrder};
    // Local particles follow the transform's position only; its rotation and scale are not
    // applied.
    const Vec2 base = worldSpace ? Vec2{} : transform().position();
    Sprite s;
    if (!sprite.empty()) s = ctx.images.Get(Paths::ResolveCached(sprite.path));
    for (int i = 0; i < alive_; ++i) {
        const Particle& p = particles_[static_cast<size_t>(i)];
        // Update removes particles once age reaches life, so t normally stays below 1. At t = 0.5
        // the default sizes 0.2 and 0.05 give 0.125.
        const float t = p.age / p.life;
        const float size = startSize + (endSize - startSize) * t;
        const Color c = Color::Lerp(startColor, endColor, t);
        if (s.IsValid()) {
            SpriteDraw d;
            d.position = base + p.position;
            const float k = size / std::max(1e-4f, s.WorldSize().y);
            d.scale = {k, k};
            d.tint = c;
            d.blend = blend;
            d.key = key;
            ctx.world.DrawSprite(s.WithPixelsPerUnit(sprite.pixelsPerUnit), d);
        } else {
            // Size is a diameter here, hence the half for the radius.
            ctx.world.DrawCircle(base + p.position, size * 0.5f, c, key, 0, 8);
        }
    }
}

}  // namespace ms
