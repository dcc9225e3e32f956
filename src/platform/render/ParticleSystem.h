#pragma once
// Small effects: dust, sparks, explosions, blood and bursts. Particles are emitted at a
// rate per second and in bursts, live a random lifetime, move at a random speed within a
// cone, fall with gravity, and change size and colour over their life. Storage is made
// once (at `maxParticles`), so a playing system does not allocate. Randomness comes from
// the system's own seeded generator, so runs repeat exactly.
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Component.h"

namespace ms {

struct ParticleBurst {
    float time = 0;
    int count = 10;
};

template <>
struct FieldCodec<ParticleBurst> {
    static constexpr const char* name = "burst {\"time\", \"count\"}";
    static bool Load(const json& j, ParticleBurst& v, LoadContext&);
    static void Save(const ParticleBurst& v, json& out, SaveContext&);
};

class ParticleSystem : public Component, public WorldDrawable {
    MS_COMPONENT(ParticleSystem, Component)
  public:
    float duration = 1;
    bool loop = true;
    bool playOnAwake = true;
    float emissionRate = 10;  // particles per second while playing
    std::vector<ParticleBurst> bursts;
    Vec2 lifetime{0.5f, 1.0f};  // min, max seconds
    Vec2 startSpeed{1.f, 2.f};  // min, max units per second
    float direction = 90;       // degrees, counter-clockwise from +x
    float spread = 30;          // full cone angle in degrees
    float startSize = 0.2f;     // world units
    float endSize = 0.05f;
    Color startColor = Color::White();
    Color endColor = Color(1, 1, 1, 0);
    Vec2 gravity{0, -4};    // units per second squared
    float shapeRadius = 0;  // emit from a disc of this radius
    SpriteAsset sprite;     // empty: soft round dots
    BlendMode blend = BlendMode::Alpha;
    int maxParticles = 200;
    bool worldSpace = true;
    uint32_t seed = 1;
    std::string sortingLayerName = "Effects";
    int sortingOrder = 0;

    void Play();
    void Stop();  // no more emission; living particles finish
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || alive_ > 0; }
    int particleCount() const { return alive_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(RenderContext& context) override;
    static void Reflect(TypeBuilder<ParticleSystem>& t);

  private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, life = 1;
    };
    float Random01();
    std::vector<Particle> particles_;
    int alive_ = 0;
    bool playing_ = false;
    float time_ = 0;
    float emitCarry_ = 0;
    size_t nextBurst_ = 0;
    uint32_t state_ = 1;
};

}  // namespace ms
