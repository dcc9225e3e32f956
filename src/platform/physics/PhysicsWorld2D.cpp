#include "platform/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {
namespace {

// Box2D asserts on a body placed or moving at a non-finite value and loses all precision far
// out; such a pose comes only from damaged data. The body is made at the origin, at rest,
// with one line naming the object.
constexpr float kMaxBodyCoordinate = 1.0e6f;
bool Sane(float v, float limit = kMaxBodyCoordinate) { return std::fabs(v) <= limit; }
bool SanePose(const b2Vec2& p, float angle) { return Sane(p.x) && Sane(p.y) && Sane(angle, 1.0e5f); }
// Answers whether it changed anything.
bool MakeSane(b2BodyDef& def, const std::string& objectName, bool& told) {
    const bool pose = SanePose(def.position, def.angle);
    const bool motion = Sane(def.linearVelocity.x) && Sane(def.linearVelocity.y) && Sane(def.angularVelocity) &&
                        def.linearDamping >= 0 && Sane(def.linearDamping) && def.angularDamping >= 0 &&
                        Sane(def.angularDamping) && Sane(def.gravityScale);
    if (pose && motion) return false;
    if (!std::exchange(told, true))
        Log::Error("physics body of '" + objectName + "': " + (pose ? "velocity, damping or gravity scale" : "position") +
               " is not finite or beyond +-1000000; the body starts at rest" + (pose ? "" : " at the origin"));
    if (!pose) def.position.SetZero(), def.angle = 0;
    def.linearVelocity.SetZero();
    def.angularVelocity = 0;
    def.linearDamping = Sane(def.linearDamping) && def.linearDamping >= 0 ? def.linearDamping : 0;
    def.angularDamping = Sane(def.angularDamping) && def.angularDamping >= 0 ? def.angularDamping : 0;
    def.gravityScale = Sane(def.gravityScale) ? def.gravityScale : 1;
    return true;
}

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A frame of exactly 1/60 s is one step even after float rounding of the frame time.
constexpr double kStepSlack = 1e-6;
// An infinite query distance is this long (world units).
constexpr float kMaxQueryDistance = 1e5f;
// Shapes closer than this count as touching (world units).
constexpr float kTouchSlop = 1e-5f;
// A cast stops this close to the surface it meets.
constexpr float kCastTolerance = 5e-5f;
constexpr int kCastIterations = 32;
// A collider on a child of its body is rebuilt when it moved this much relative to it.
constexpr float kRelPosTolerance = 1e-4f;
constexpr float kRelRotTolerance = 1e-3f;  // degrees
// Polygon pieces smaller than this are refused before Box2D would abort on them.
constexpr float kMinPolygonArea = 1e-5f;

enum EventType { kEnter = 0, kStay = 1, kExit = 2 };

float CoreRadius(const b2Shape& s) {
    return s.GetType() == b2Shape::e_circle ? s.m_radius : 0.f;
}

Vec2 Rotated(Vec2 v, float c, float s) {
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool BoxContains(const b2AABB& box, const b2Vec2& p) {
    return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y &&
           p.y <= box.upperBound.y;
}

// Distance between the true surfaces of two shapes (<= 0 when they overlap). Box2D's own
// overlap test adds the polygons' skin (2 * b2_linearSlop); queries and trigger tests must
// not, so the cores are measured and the circles' radii subtracted here.
float Gap(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
          const b2Transform& xfB) {
    b2DistanceInput in;
    in.proxyA.Set(&a, childA);
    in.proxyB.Set(&b, childB);
    in.transformA = xfA;
    in.transformB = xfB;
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance - CoreRadius(a) - CoreRadius(b);
}

enum class CastResult { Miss, Hit, StartsInside };

// Moves `caster` from xfStart along `translation` (t in [0, tMax]) until it touches `target`.
// Conservative advancement on exact distances: the distance between convex shapes is a
// convex function of t, so each step t += gap / closingSpeed lands at or before the
// contact and the iteration converges from the near side.
CastResult CastAgainst(const b2Shape& target, int child, const b2Transform& xfTarget, const b2Shape& caster,
                       const b2Transform& xfStart, b2Vec2 translation, float tMax, float& tOut, b2Vec2& point,
                       b2Vec2& normal) {
    b2DistanceInput in;
    in.proxyA.Set(&target, child);
    in.proxyB.Set(&caster, 0);
    in.transformA = xfTarget;
    in.transformB = xfStart;
    in.useRadii = false;
    const float rTarget = CoreRadius(target), rCaster = CoreRadius(caster);
    b2SimplexCache cache;
    cache.count = 0;
    float t = 0;
    float gap = FLT_MAX;
    b2Vec2 n(0, 0);
    for (int i = 0; i < kCastIterations; ++i) {
        in.transformB.p = xfStart.p + t * translation;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        gap = out.distance - rTarget - rCaster;
        if (i == 0 && gap < kTouchSlop) return CastResult::StartsInside;
        if (out.distance > 1e-9f) n = (1.f / out.distance) * (out.pointB - out.pointA);
        if (gap < kCastTolerance) {
            tOut = t;
            normal = n;
            point = out.pointA + rTarget * n;
            return CastResult::Hit;
        }
        const float closing = -b2Dot(translation, n);
        if (closing <= 0) return CastResult::Miss;
        t += gap / closing;
        if (t > tMax) return CastResult::Miss;
    }
    return CastResult::Miss;
}

bool ValidPolygon(const b2Vec2* pts, int count) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return false;
    // Box2D welds points closer than half a linear slop and aborts when fewer than three
    // are left or the area vanishes.
    const float weld = 0.5f * b2_linearSlop;
    int unique = 0;
    for (int i = 0; i < count; ++i) {
        bool dup = false;
        for (int j = 0; j < i && !dup; ++j) dup = b2DistanceSquared(pts[i], pts[j]) < weld * weld;
        if (!dup) ++unique;
    }
    if (unique < 3) return false;
    float area2 = 0;
    for (int i = 0; i < count; ++i) area2 += b2Cross(pts[i] - pts[0], pts[(i + 1) % count] - pts[0]);
    return std::fabs(area2) * 0.5f > kMinPolygonArea;
}

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

// A query's direction and length: unit direction, clamped finite length (0 for none).
void RayOf(Vec2 direction, float distance, Vec2& dir, float& length) {
    const float l = direction.Length();
    dir = l > 0 && std::isfinite(l) ? direction / l : Vec2{};
    length = distance > 0 ? std::min(distance, kMaxQueryDistance) : 0.f;  // NaN fails the test too
    if (!(l > 0)) length = 0;
}

uint32_t NextSerial() {
    static uint32_t serial = 0;
    return ++serial;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Internal types

struct PhysicsWorld2D::Pair {
    uint64_t key = 0;
    ColliderRecord* a = nullptr;  // the older of the two
    ColliderRecord* b = nullptr;
    int boxContacts = 0;       // touching Box2D contacts between the two
    uint32_t ownSeen = 0;      // stamp of the last own-pair pass that found them touching
    bool ownTouching = false;  // touching by the world's own test (no dynamic body involved)
    bool touchedInFrame = false;
    bool delivered = false;  // enter delivered, exit not yet
    bool deliveredTrigger = false;
    Vec2 approach{};  // velocity of b minus a when their contact began
};

struct PhysicsWorld2D::ContactEvent {
    int type = kEnter;
    bool trigger = false;
    uint64_t key = 0;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    uint32_t serialA = 0, serialB = 0;
    Collision2D forA, forB;
};

class PhysicsWorld2D::Listener final : public b2ContactListener,
                                       public b2DestructionListener,
                                       public b2ContactFilter {
  public:
    explicit Listener(PhysicsWorld2D& world) : world_(world) {}
    void BeginContact(b2Contact* contact) override { world_.OnBeginContact(*contact); }
    void EndContact(b2Contact* contact) override { world_.OnEndContact(*contact); }
    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<SpringJoint2D*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
    }
    void SayGoodbye(b2Fixture*) override {}
    // Layers are read now, not cached in Box2D's filter bits: objects change layer at run
    // time (the step refilters a collider whose layer changed).
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return world_.LayersCollide(RecordOf(a)->object->layer(), RecordOf(b)->object->layer());
    }

  private:
    PhysicsWorld2D& world_;
};

struct PhysicsWorld2D::ClosestRay {
    const b2BroadPhase* broadPhase;
    LayerMask mask;
    bool hitTriggers;
    bool startInside;
    b2Vec2 origin;
    b2Fixture* fixture = nullptr;
    float fraction = 1;
    b2Vec2 normal{0, 0};
    bool inside = false;

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        if (!hitTriggers && f->IsSensor()) return input.maxFraction;
        if (!mask.Contains(RecordOf(f)->object->layer())) return input.maxFraction;
        // Box2D's ray test ignores a shape that contains the origin; the motor needs it.
        if (startInside && BoxContains(proxy->aabb, origin) && f->TestPoint(origin)) {
            fixture = f;
            fraction = 0;
            inside = true;
            return 0;  // nothing is nearer
        }
        b2RayCastOutput out;
        if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
        fixture = f;
        fraction = out.fraction;
        normal = out.normal;
        return out.fraction;
    }
};

struct PhysicsWorld2D::AllRays {
    const b2BroadPhase* broadPhase;
    LayerMask mask;
    bool hitTriggers;
    bool startInside;
    b2Vec2 origin;
    std::vector<RaycastHit2D>* hits;

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        if (!hitTriggers && f->IsSensor()) return input.maxFraction;
        ColliderRecord* r = RecordOf(f);
        if (!mask.Contains(r->object->layer())) return input.maxFraction;
        float fraction;
        Vec2 normal{};
        bool inside = false;
        b2RayCastOutput out;
        if (startInside && BoxContains(proxy->aabb, origin) && f->TestPoint(origin)) {
            fraction = 0;
            inside = true;
        } else if (f->RayCast(&out, input, proxy->childIndex)) {
            fraction = out.fraction;
            normal = FromB2(out.normal);
        } else {
            return input.maxFraction;
        }
        // One hit per collider (pieces of a polygon, segments of an edge): the nearest.
        for (RaycastHit2D& h : *hits) {
            if (h.collider != r->collider) continue;
            if (fraction < h.fraction) {
                h.fraction = fraction;
                h.normal = normal;
                h.distance = inside ? -1.f : 0.f;
            }
            return input.maxFraction;
        }
        RaycastHit2D h;
        h.collider = r->collider;
        h.gameObject = r->object;
        h.fraction = fraction;
        h.normal = normal;
        h.distance = inside ? -1.f : 0.f;  // marks "started inside" until the distances are filled in
        hits->push_back(h);
        return input.maxFraction;
    }
};

struct PhysicsWorld2D::OverlapQuery {
    const b2BroadPhase* broadPhase;
    const b2Shape* shape;
    b2Transform xf;
    LayerMask mask;
    bool hitTriggers;
    uint32_t stamp;
    std::vector<Collider2D*>* all;
    Collider2D* first = nullptr;

    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        if (!hitTriggers && f->IsSensor()) return true;
        ColliderRecord* r = RecordOf(f);
        if (r->queryStamp == stamp || !mask.Contains(r->object->layer())) return true;
        if (Gap(*shape, 0, xf, *f->GetShape(), proxy->childIndex, f->GetBody()->GetTransform()) >= kTouchSlop)
            return true;
        r->queryStamp = stamp;
        if (!first) first = r->collider;
        if (!all) return false;
        all->push_back(r->collider);
        return true;
    }
};

struct PhysicsWorld2D::PointQuery {
    const b2BroadPhase* broadPhase;
    b2Vec2 point;
    LayerMask mask;
    bool hitTriggers;
    Collider2D* found = nullptr;

    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        if (!hitTriggers && f->IsSensor()) return true;
        ColliderRecord* r = RecordOf(f);
        if (!mask.Contains(r->object->layer()) || !f->TestPoint(point)) return true;
        found = r->collider;
        return false;
    }
};

struct PhysicsWorld2D::CastQuery {
    const b2BroadPhase* broadPhase;
    const b2Shape* shape;
    b2Transform start;
    b2Vec2 translation;
    LayerMask mask;
    bool hitTriggers;
    bool startInside;
    ColliderRecord* best = nullptr;
    float t = 1;
    b2Vec2 point{0, 0}, normal{0, 0};
    bool inside = false;

    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        if (!hitTriggers && f->IsSensor()) return true;
        ColliderRecord* r = RecordOf(f);
        if (!mask.Contains(r->object->layer())) return true;
        if (inside) return false;  // a start inside is already the nearest answer
        float tHit = 0;
        b2Vec2 p, n;
        switch (CastAgainst(*f->GetShape(), proxy->childIndex, f->GetBody()->GetTransform(), *shape, start,
                            translation, best ? t : 1.f, tHit, p, n)) {
            case CastResult::Miss:
                return true;
            case CastResult::StartsInside:
                if (!startInside) return true;
                best = r;
                t = 0;
                inside = true;
                return false;
            case CastResult::Hit:
                if (best && tHit >= t) return true;
                best = r;
                t = tHit;
                point = p;
                normal = n;
                return true;
        }
        return true;
    }
};

struct PhysicsWorld2D::OwnPairQuery {
    PhysicsWorld2D* world;
    const b2BroadPhase* broadPhase;
    ColliderRecord* self;
    b2Fixture* fixture;
    int child;
    uint32_t stamp;

    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        ColliderRecord* other = RecordOf(f);
        if (other == self || !world->PairEligibleHere(*self, *other)) return true;
        if (Gap(*fixture->GetShape(), child, fixture->GetBody()->GetTransform(), *f->GetShape(),
                proxy->childIndex, f->GetBody()->GetTransform()) >= kTouchSlop)
            return true;
        world->FindOrCreatePair(*self, *other).ownSeen = stamp;
        return true;
    }
};

// ---------------------------------------------------------------------------------------
// Life

PhysicsWorld2D::PhysicsWorld2D(Scene& scene)
    : scene_(scene),
      world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      listener_(std::make_unique<Listener>(*this)) {
    // Sleeping is off: a sleeping body would miss triggers and platforms moved by code,
    // and this game has few dynamic bodies.
    world_->SetAllowSleeping(false);
    world_->SetContactListener(listener_.get());
    world_->SetDestructionListener(listener_.get());
    world_->SetContactFilter(listener_.get());
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
    onMoved_ = [this](GameObject& o) { OnObjectMoved(o); };
    std::fill(std::begin(layerCollides_), std::end(layerCollides_), 0xffffffffu);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // The scene has turned every component off before its services go, so nothing here is
    // still registered; the components themselves may already be freed: do not touch them.
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    for (ColliderRecord* r : records_) delete r;
    records_.clear();
    world_.reset();
}

void PhysicsWorld2D::SceneClosing() {
    closing_ = true;
}

Vec2 PhysicsWorld2D::gravity() const {
    return FromB2(world_->GetGravity());
}
void PhysicsWorld2D::SetGravity(Vec2 g) {
    world_->SetGravity(ToB2(g));
}

void PhysicsWorld2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Warning("IgnoreLayerCollision: layer out of range (" + std::to_string(layerA) + ", " +
                     std::to_string(layerB) + ")");
        return;
    }
    const uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    if (ignore) {
        layerCollides_[layerA] &= ~bitB;
        layerCollides_[layerB] &= ~bitA;
    } else {
        layerCollides_[layerA] |= bitB;
        layerCollides_[layerB] |= bitA;
    }
    for (ColliderRecord* r : records_) {
        for (b2Fixture* f : r->fixtures) f->Refilter();
        MarkDirty(*r);
    }
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return !LayersCollide(layerA, layerB);
}

std::vector<Collider2D*> PhysicsWorld2D::colliders() const {
    std::vector<Collider2D*> out;
    out.reserve(records_.size());
    for (ColliderRecord* r : records_) out.push_back(r->collider);
    return out;
}

// ---------------------------------------------------------------------------------------
// Objects, colliders and bodies

PhysicsWorld2D::ObjectEntry* PhysicsWorld2D::FindEntry(const GameObject& object) const {
    const ObjectId id = object.Id();
    if (id.index >= entryBySlot_.size()) return nullptr;
    ObjectEntry* e = entryBySlot_[id.index].get();
    return e && e->id == id ? e : nullptr;
}

PhysicsWorld2D::ObjectEntry& PhysicsWorld2D::EntryFor(GameObject& object) {
    if (ObjectEntry* e = FindEntry(object)) return *e;
    const ObjectId id = object.Id();
    if (id.index >= entryBySlot_.size()) entryBySlot_.resize(id.index + 1);
    auto e = std::make_unique<ObjectEntry>();
    e->object = &object;
    e->id = id;
    e->syncedPos = object.transform().position();
    e->syncedRot = object.transform().rotation();
    entryBySlot_[id.index] = std::move(e);
    return *entryBySlot_[id.index];
}

void PhysicsWorld2D::ReleaseEntryIfUnused(ObjectEntry& e) {
    if (!e.colliders.empty() || e.rb || !e.attached.empty() || e.implicitBody) return;
    entryBySlot_[e.id.index].reset();
}

Rigidbody2D* PhysicsWorld2D::NearestRigidbody(GameObject& object) const {
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        ObjectEntry* e = FindEntry(t->gameObject());
        if (e && e->rb && e->rb->body_) return e->rb;
    }
    return nullptr;
}

void PhysicsWorld2D::MarkDirty(ColliderRecord& r) {
    if (r.dirty) return;
    r.dirty = true;
    dirty_.push_back(&r);
}

void PhysicsWorld2D::Moved(ColliderRecord& r) {
    // Placing a collider in the frame it is made is not moving it.
    if (stepCount_ > r.registeredAtStep && !r.movedByCode) {
        r.movedByCode = true;
        // Remembered for the object's life, so a pooled object turned off and on keeps it.
        const ObjectId id = r.object->Id();
        if (id.index >= movedObjects_.size()) movedObjects_.resize(id.index + 1);
        movedObjects_[id.index] = id;
    }
    MarkDirty(r);
}

void PhysicsWorld2D::AddCollider(Collider2D& c) {
    if (closing_ || c.world_) return;
    ObjectEntry& e = EntryFor(c.gameObject());
    auto* r = new ColliderRecord;
    r->collider = &c;
    r->object = &c.gameObject();
    r->entry = &e;
    r->serial = NextSerial();
    r->registeredAtStep = stepCount_;
    const ObjectId id = c.gameObject().Id();
    r->movedByCode = id.index < movedObjects_.size() && movedObjects_[id.index] == id;
    r->index = records_.size();
    records_.push_back(r);
    e.colliders.push_back(r);
    c.world_ = this;
    c.record_ = r;
    Attach(*r);
    r->pending = true;
    pending_.push_back(r);
    MarkDirty(*r);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& c) {
    ColliderRecord* r = c.record_;
    if (!r) return;
    // Contacts end now; the exits go out once the world is consistent again.
    std::vector<ContactEvent> exits;
    for (size_t i = 0; i < pairs_.size();) {
        Pair& p = pairs_[i];
        if (p.a != r && p.b != r) {
            ++i;
            continue;
        }
        if (p.delivered && !closing_) {
            ContactEvent& ev = exits.emplace_back();
            ev.type = kExit;
            ev.trigger = p.deliveredTrigger;
            ev.key = p.key;
            ev.a = p.a->collider;
            ev.b = p.b->collider;
            if (!ev.trigger) FillCollision(p, ev.forA, ev.forB);
            for (Collision2D* col : {&ev.forA, &ev.forB}) col->contactCount = 0;
        }
        pairs_.erase(pairs_.begin() + static_cast<long>(i));
    }
    Detach(*r);
    ObjectEntry& e = *r->entry;
    e.colliders.erase(std::find(e.colliders.begin(), e.colliders.end(), r));
    records_.back()->index = r->index;
    records_[r->index] = records_.back();
    records_.pop_back();
    if (r->dirty) dirty_.erase(std::find(dirty_.begin(), dirty_.end(), r));
    if (r->pending) pending_.erase(std::find(pending_.begin(), pending_.end(), r));
    delete r;
    c.record_ = nullptr;
    c.world_ = nullptr;
    ReleaseEntryIfUnused(e);
    for (const ContactEvent& ev : exits) Dispatch(ev);
}

void PhysicsWorld2D::Attach(ColliderRecord& r) {
    ObjectEntry& e = *r.entry;
    Rigidbody2D* rb = NearestRigidbody(*r.object);
    b2Body* body;
    const GameObject* bodyObject;
    if (rb) {
        body = rb->body_;
        bodyObject = &rb->gameObject();
        FindEntry(rb->gameObject())->attached.push_back(&r);
    } else {
        if (!e.implicitBody) {
            const Transform& t = r.object->transform();
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(t.position());
            def.angle = t.rotation() * Mathf::Deg2Rad;
            MakeSane(def, r.object->name(), e.badPoseTold);
            e.implicitBody = world_->CreateBody(&def);
            e.syncedPos = t.position();
            e.syncedRot = t.rotation();
        }
        ++e.implicitUsers;
        body = e.implicitBody;
        bodyObject = r.object;
    }
    r.rb = rb;
    r.body = body;
    BuildFixtures(r, *body, *bodyObject);
    if (rb) ApplyMass(*rb);
}

void PhysicsWorld2D::Detach(ColliderRecord& r) {
    for (b2Fixture* f : r.fixtures) r.body->DestroyFixture(f);
    r.fixtures.clear();
    if (r.rb) {
        Rigidbody2D* rb = r.rb;
        ObjectEntry* be = FindEntry(rb->gameObject());
        be->attached.erase(std::find(be->attached.begin(), be->attached.end(), &r));
        r.rb = nullptr;
        if (rb->body_) ApplyMass(*rb);
    } else if (r.body) {
        ObjectEntry& e = *r.entry;
        if (--e.implicitUsers == 0) {
            world_->DestroyBody(e.implicitBody);
            e.implicitBody = nullptr;
        }
    }
    r.body = nullptr;
}

void PhysicsWorld2D::Rebuild(ColliderRecord& r) {
    Detach(r);
    Attach(r);
    MarkDirty(r);
}

void PhysicsWorld2D::BuildFixtures(ColliderRecord& r, b2Body& body, const GameObject& bodyObject) {
    Collider2D& c = *r.collider;
    shapes_.Clear();
    c.AppendWorldShapes(shapes_);
    // Shapes go into the frame of the body's object as its transform is now; the body is
    // brought to that pose by the next sync if it is behind.
    const Transform& bt = bodyObject.transform();
    const Vec2 bodyPos = bt.position();
    const float bodyRot = bt.rotation();
    const float cs = std::cos(-bodyRot * Mathf::Deg2Rad), sn = std::sin(-bodyRot * Mathf::Deg2Rad);
    auto toBody = [&](Vec2 w) { return ToB2(Rotated(w - bodyPos, cs, sn)); };

    b2FixtureDef def;
    def.density = 1;
    def.friction = 0.4f;
    def.restitution = 0;
    def.isSensor = c.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    auto add = [&](b2Shape& s) {
        // A trigger is tested exactly, without the polygon skin solid shapes keep.
        if (c.isTrigger && s.GetType() != b2Shape::e_circle) s.m_radius = 0;
        def.shape = &s;
        r.fixtures.push_back(body.CreateFixture(&def));
    };
    bool bad = false;
    for (const ColliderShapes::Circle& circle : shapes_.circles) {
        if (!(circle.radius > 0) || !std::isfinite(circle.radius)) {
            bad = true;
            continue;
        }
        b2CircleShape s;
        s.m_p = toBody(circle.center);
        s.m_radius = circle.radius;
        add(s);
    }
    size_t at = 0;
    for (int count : shapes_.pieceSizes) {
        b2Vec2 pts[b2_maxPolygonVertices];
        const int n = std::min(count, static_cast<int>(b2_maxPolygonVertices));
        for (int i = 0; i < n; ++i) pts[i] = toBody(shapes_.polygonPoints[at + static_cast<size_t>(i)]);
        at += static_cast<size_t>(count);
        if (count > b2_maxPolygonVertices || !ValidPolygon(pts, n)) {
            bad = true;
            continue;
        }
        b2PolygonShape s;
        s.Set(pts, n);
        add(s);
    }
    if (shapes_.chain.size() == 1) bad = true;
    for (size_t i = 0; i + 1 < shapes_.chain.size(); ++i) {
        const b2Vec2 a = toBody(shapes_.chain[i]), b = toBody(shapes_.chain[i + 1]);
        if (!a.IsValid() || !b.IsValid()) {
            bad = true;
            continue;
        }
        if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) continue;  // a repeated point
        b2EdgeShape s;
        s.SetTwoSided(a, b);
        add(s);
    }
    if (bad && !r.warned)
        Log::Warning(
            c.GetType().name + " on '" + r.object->name() +
            "': a shape is too small, degenerate or not finite at this size and scale; it is left out");
    r.warned = bad;

    const Transform& ct = r.object->transform();
    r.trigger = c.isTrigger;
    r.builtScale = ct.lossyScale();
    r.relPos = Rotated(ct.position() - bodyPos, cs, sn);
    r.relRot = ct.rotation() - bodyRot;
    r.builtLayer = r.object->layer();
    c.MarkShapeBuilt();
}

void PhysicsWorld2D::ReattachSubtree(GameObject& root) {
    if (ObjectEntry* e = FindEntry(root))
        for (size_t i = 0; i < e->colliders.size(); ++i)
            if (NearestRigidbody(root) != e->colliders[i]->rb) Rebuild(*e->colliders[i]);
    for (Transform* child : root.transform().children()) ReattachSubtree(child->gameObject());
}

void PhysicsWorld2D::ApplyMass(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    rb.synced_.mass = rb.mass;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    if (!(rb.mass > 0)) return;
    b2MassData md;
    b->GetMassData(&md);
    if (md.mass > 0) {
        // Same shape of inertia, scaled to the mass asked for.
        md.I *= rb.mass / md.mass;
        md.mass = rb.mass;
    } else {
        md.mass = rb.mass;
        md.center.SetZero();
        md.I = 0;
    }
    b->SetMassData(&md);
}

void PhysicsWorld2D::AddRigidbody(Rigidbody2D& rb) {
    if (closing_ || rb.world_) return;
    ObjectEntry& e = EntryFor(rb.gameObject());
    if (e.rb) {
        Log::Warning("'" + rb.name() + "' has more than one Rigidbody2D; only the first one moves it");
        return;
    }
    if (rb.isKinematic)
        rb.bodyType = RigidbodyType2D::Kinematic;
    else if (rb.bodyType == RigidbodyType2D::Kinematic)
        rb.isKinematic = true;
    const Transform& t = rb.transform();
    b2BodyDef def;
    def.type = ToB2(rb.bodyType);
    def.position = ToB2(t.position());
    def.angle = t.rotation() * Mathf::Deg2Rad;
    def.linearVelocity = ToB2(rb.velocity);
    def.angularVelocity = rb.angularVelocity * Mathf::Deg2Rad;
    def.linearDamping = rb.linearDrag;
    def.angularDamping = rb.angularDrag;
    def.fixedRotation = rb.freezeRotation;
    def.gravityScale = rb.gravityScale;
    def.enabled = rb.simulated;
    def.allowSleep = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    if (MakeSane(def, rb.name(), e.badPoseTold)) {
        // What was made sane is what the component holds, or the next sync would undo it.
        rb.velocity = FromB2(def.linearVelocity);
        rb.angularVelocity = def.angularVelocity * Mathf::Rad2Deg;
        rb.linearDrag = def.linearDamping;
        rb.angularDrag = def.angularDamping;
        rb.gravityScale = def.gravityScale;
    }
    rb.body_ = world_->CreateBody(&def);
    rb.world_ = this;
    rb.lastBodyPos_ = FromB2(rb.body_->GetPosition());
    rb.lastBodyAngle_ = rb.body_->GetAngle();
    rb.synced_ = {rb.bodyType,    rb.isKinematic,    rb.gravityScale, rb.mass,     rb.linearDrag,
                  rb.angularDrag, rb.freezeRotation, rb.simulated,    rb.velocity, rb.angularVelocity};
    e.rb = &rb;
    e.syncedPos = t.position();
    e.syncedRot = t.rotation();
    bodies_.push_back(&rb);
    ReattachSubtree(rb.gameObject());
    ApplyMass(rb);
}

void PhysicsWorld2D::RemoveRigidbody(Rigidbody2D& rb) {
    if (!rb.world_) return;
    ObjectEntry* e = FindEntry(rb.gameObject());
    std::vector<ColliderRecord*> riders;
    if (e) riders.swap(e->attached);
    for (ColliderRecord* r : riders) {
        for (b2Fixture* f : r->fixtures) rb.body_->DestroyFixture(f);
        r->fixtures.clear();
        r->rb = nullptr;
        r->body = nullptr;
    }
    rb.hasMoveTarget_ = false;
    world_->DestroyBody(rb.body_);  // its springs go with it (the listener clears them)
    rb.body_ = nullptr;
    rb.world_ = nullptr;
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &rb));
    if (!e) return;
    e->rb = nullptr;
    for (ColliderRecord* r : riders) {
        Attach(*r);
        MarkDirty(*r);
    }
    ReleaseEntryIfUnused(*e);
}

void PhysicsWorld2D::AddJoint(SpringJoint2D& j) {
    if (closing_ || j.world_) return;
    j.world_ = this;
    joints_.push_back(&j);
    BuildJoint(j);
}

void PhysicsWorld2D::RemoveJoint(SpringJoint2D& j) {
    if (!j.world_) return;
    if (j.joint_) world_->DestroyJoint(j.joint_);
    j.joint_ = nullptr;
    j.world_ = nullptr;
    joints_.erase(std::find(joints_.begin(), joints_.end(), &j));
}

void PhysicsWorld2D::BuildJoint(SpringJoint2D& j) {
    Rigidbody2D* own = j.GetComponent<Rigidbody2D>();
    if (!own || !own->body_ || own->world_ != this) return;
    Rigidbody2D* other = j.connectedBody.Get();
    b2Body* bodyB;
    Vec2 anchorB;
    b2Vec2 localB;
    if (other) {
        if (!other->body_ || other->world_ != this) return;  // made once it has a body
        bodyB = other->body_;
        const Transform& ot = other->transform();
        anchorB = ot.TransformPoint(j.connectedAnchor);
        const float c = std::cos(-ot.rotation() * Mathf::Deg2Rad),
                    s = std::sin(-ot.rotation() * Mathf::Deg2Rad);
        localB = ToB2(Rotated(anchorB - ot.position(), c, s));
    } else {
        bodyB = ground_;
        anchorB = j.connectedAnchor;
        localB = ToB2(anchorB);
    }
    if (bodyB == own->body_) {
        Log::Warning("SpringJoint2D on '" + j.name() + "' is connected to its own body; it does nothing");
        return;
    }
    const Vec2 anchorA = own->transform().position();
    if (j.autoConfigureDistance) j.distance = Vec2::Distance(anchorA, anchorB);
    b2DistanceJointDef def;
    def.bodyA = own->body_;
    def.bodyB = bodyB;
    def.localAnchorA.SetZero();
    def.localAnchorB = localB;
    def.length = std::max(j.distance, b2_linearSlop);
    def.minLength = def.length;
    def.maxLength = def.length;
    def.collideConnected = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
    j.joint_ = world_->CreateJoint(&def);
    j.synced_ = {};
    j.synced_.connected = other ? other->Id() : ObjectId{};
    j.synced_.connectedAnchor = j.connectedAnchor;
    j.synced_.distance = j.distance;
    j.synced_.frequency = -1;  // forces the spring settings below
    UpdateJointSpring(j);
}

void PhysicsWorld2D::UpdateJointSpring(SpringJoint2D& j) {
    auto* dj = static_cast<b2DistanceJoint*>(j.joint_);
    if (j.distance != j.synced_.distance) {
        dj->SetLength(std::max(j.distance, b2_linearSlop));
        j.synced_.distance = j.distance;
        j.synced_.frequency = -1;
    }
    float stiffness = 0, damping = 0;
    if (j.frequency > 0)
        b2LinearStiffness(stiffness, damping, j.frequency, j.dampingRatio, dj->GetBodyA(), dj->GetBodyB());
    if (j.frequency == j.synced_.frequency && j.dampingRatio == j.synced_.dampingRatio &&
        stiffness == j.synced_.stiffness && damping == j.synced_.damping)
        return;
    if (j.frequency > 0) {
        // A free spring: no limits, only the soft pull towards the rest length.
        dj->SetMaxLength(FLT_MAX);
        dj->SetMinLength(0);
    } else {
        dj->SetMinLength(dj->GetLength());
        dj->SetMaxLength(dj->GetLength());
    }
    dj->SetStiffness(stiffness);
    dj->SetDamping(damping);
    j.synced_.frequency = j.frequency;
    j.synced_.dampingRatio = j.dampingRatio;
    j.synced_.stiffness = stiffness;
    j.synced_.damping = damping;
}

void PhysicsWorld2D::SyncJoint(SpringJoint2D& j) {
    if (!j.joint_) {
        BuildJoint(j);
        return;
    }
    Rigidbody2D* own = j.GetComponent<Rigidbody2D>();
    Rigidbody2D* other = j.connectedBody.Get();
    const ObjectId connected = other ? other->Id() : ObjectId{};
    const bool rewired =
        !(connected == j.synced_.connected) || !(j.connectedAnchor == j.synced_.connectedAnchor) || !own ||
        own->body_ != j.joint_->GetBodyA() || (other && other->body_ != j.joint_->GetBodyB());
    if (rewired) {
        world_->DestroyJoint(j.joint_);
        j.joint_ = nullptr;
        BuildJoint(j);
        return;
    }
    UpdateJointSpring(j);
}

// ---------------------------------------------------------------------------------------
// Keeping Box2D in step with the scene

void PhysicsWorld2D::SyncMoved() {
    if (syncing_) return;
    syncing_ = true;
    scene_.ConsumeMoved(onMoved_);
    syncing_ = false;
}

void PhysicsWorld2D::SyncTransforms() {
    // Colliders added this frame may have had their fields set after OnEnable.
    for (size_t i = 0; i < pending_.size(); ++i)
        if (pending_[i]->collider->ShapeOutdated()) Rebuild(*pending_[i]);
    SyncMoved();
}

void PhysicsWorld2D::OnObjectMoved(GameObject& o) {
    ObjectEntry* e = FindEntry(o);
    if (!e) return;
    const Transform& t = o.transform();
    const Vec2 pos = t.position();
    const float rot = t.rotation();
    const bool poseChanged = !(pos == e->syncedPos) || rot != e->syncedRot;
    if (poseChanged && !SanePose(ToB2(pos), rot * Mathf::Deg2Rad)) return;  // kept where it was
    if (poseChanged) {
        e->syncedPos = pos;
        e->syncedRot = rot;
        if (e->rb && e->rb->body_) {
            b2Body* b = e->rb->body_;
            b->SetTransform(ToB2(pos), rot * Mathf::Deg2Rad);
            e->rb->lastBodyPos_ = FromB2(b->GetPosition());
            e->rb->lastBodyAngle_ = b->GetAngle();
            for (ColliderRecord* r : e->attached) Moved(*r);
        }
        if (e->implicitBody) e->implicitBody->SetTransform(ToB2(pos), rot * Mathf::Deg2Rad);
    }
    if (e->colliders.empty()) return;
    const Vec2 scale = t.lossyScale();
    Rigidbody2D* nearest = NearestRigidbody(o);
    for (size_t i = 0; i < e->colliders.size(); ++i) {
        ColliderRecord& r = *e->colliders[i];
        if (nearest != r.rb) {
            Rebuild(r);  // reparented under (or out from under) a body
            if (poseChanged) Moved(r);
            continue;
        }
        if (!(scale == r.builtScale)) {
            Rebuild(r);
            if (poseChanged) Moved(r);
            continue;
        }
        if (r.rb && &r.rb->gameObject() != &o) {
            // On a child of its body: the fixture is fixed in the body's frame, so a move
            // relative to the body means new fixtures.
            const Transform& bt = r.rb->transform();
            const float br = bt.rotation();
            const float c = std::cos(-br * Mathf::Deg2Rad), s = std::sin(-br * Mathf::Deg2Rad);
            const Vec2 rel = Rotated(pos - bt.position(), c, s);
            if ((rel - r.relPos).SqrLength() > kRelPosTolerance * kRelPosTolerance ||
                std::fabs(rot - br - r.relRot) > kRelRotTolerance) {
                Rebuild(r);
                Moved(r);
                continue;
            }
            MarkDirty(r);
        } else if (poseChanged) {
            Moved(r);
        }
    }
}

void PhysicsWorld2D::PushRigidbody(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b) return;
    Rigidbody2D::Synced& s = rb.synced_;
    if (rb.isKinematic != s.isKinematic)
        rb.bodyType = rb.isKinematic ? RigidbodyType2D::Kinematic
                                     : (rb.bodyType == RigidbodyType2D::Kinematic ? RigidbodyType2D::Dynamic
                                                                                  : rb.bodyType);
    else if (rb.bodyType != s.bodyType)
        rb.isKinematic = rb.bodyType == RigidbodyType2D::Kinematic;
    s.isKinematic = rb.isKinematic;
    ObjectEntry* e = FindEntry(rb.gameObject());
    auto markRiders = [&] {
        if (e)
            for (ColliderRecord* r : e->attached) MarkDirty(*r);
    };
    if (rb.bodyType != s.bodyType) {
        b->SetType(ToB2(rb.bodyType));
        s.bodyType = rb.bodyType;
        ApplyMass(rb);
        markRiders();
    }
    if (rb.gravityScale != s.gravityScale) b->SetGravityScale(s.gravityScale = rb.gravityScale);
    if (rb.linearDrag != s.linearDrag) b->SetLinearDamping(s.linearDrag = rb.linearDrag);
    if (rb.angularDrag != s.angularDrag) b->SetAngularDamping(s.angularDrag = rb.angularDrag);
    if (rb.freezeRotation != s.freezeRotation) {
        b->SetFixedRotation(s.freezeRotation = rb.freezeRotation);
        ApplyMass(rb);
    }
    if (rb.mass != s.mass) ApplyMass(rb);
    if (rb.simulated != s.simulated) {
        b->SetEnabled(s.simulated = rb.simulated);
        markRiders();
    }
    rb.PushVelocityIfWritten();
}

void PhysicsWorld2D::SyncFieldsBeforeStep() {
    for (size_t i = 0; i < records_.size(); ++i) {
        ColliderRecord& r = *records_[i];
        if (r.collider->ShapeOutdated()) {
            Rebuild(r);
            continue;
        }
        const int layer = r.object->layer();
        if (layer != r.builtLayer) {
            r.builtLayer = layer;
            for (b2Fixture* f : r.fixtures) f->Refilter();
            MarkDirty(r);
        }
    }
    for (ColliderRecord* r : pending_) r->pending = false;
    pending_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i) PushRigidbody(*bodies_[i]);
    for (size_t i = 0; i < joints_.size(); ++i) SyncJoint(*joints_[i]);
}

void PhysicsWorld2D::WriteBack(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) return;
    const Vec2 p = FromB2(b->GetPosition());
    const float a = b->GetAngle();
    if (!(p == rb.lastBodyPos_) || a != rb.lastBodyAngle_) {
        Transform& t = rb.transform();
        t.SetPosition(p);
        if (a != rb.lastBodyAngle_) t.SetRotation(a * Mathf::Rad2Deg);
        rb.lastBodyPos_ = p;
        rb.lastBodyAngle_ = a;
        if (ObjectEntry* e = FindEntry(rb.gameObject())) {
            // What the transform reads back now is in step with the body: the sync that
            // follows must not push it into Box2D again.
            e->syncedPos = t.position();
            e->syncedRot = t.rotation();
            if (b->GetType() == b2_kinematicBody)
                for (ColliderRecord* r : e->attached) MarkDirty(*r);
        }
    }
    rb.PullVelocity();
}

void PhysicsWorld2D::Step() {
    SyncMoved();
    SyncFieldsBeforeStep();
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->hasMoveTarget_) continue;
        b2Body* b = rb->body_;
        rb->velocityBeforeMove_ = FromB2(b->GetLinearVelocity());
        b->SetLinearVelocity(ToB2((rb->moveTarget_ - FromB2(b->GetPosition())) / kFixedStep));
    }
    world_->Step(kFixedStep, kVelocityIterations, kPositionIterations);
    ++stepCount_;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D& rb = *bodies_[i];
        if (rb.hasMoveTarget_) {
            rb.hasMoveTarget_ = false;
            rb.body_->SetLinearVelocity(ToB2(rb.velocityBeforeMove_));
        }
        WriteBack(rb);
    }
    SyncMoved();
}

void PhysicsWorld2D::Simulate(float scaledDelta) {
    if (closing_) return;
    if (scaledDelta > 0 && std::isfinite(scaledDelta)) accumulator_ += scaledDelta;
    int steps = 0;
    while (accumulator_ + kStepSlack >= kFixedStep && steps < kMaxStepsPerFrame) {
        Time::SetInFixedStep(true);
        scene_.RunFixedUpdates();
        Time::SetInFixedStep(false);
        Step();
        accumulator_ = std::max(0.0, accumulator_ - kFixedStep);
        ++steps;
    }
    // A frame too long for the step cap drops its backlog rather than spiralling.
    if (steps == kMaxStepsPerFrame) accumulator_ = 0;
    if (steps == 0) return;
    // Box2D brings contacts up to date at the start of a step, so after the last step they
    // describe the poses before it. One more update now makes the callbacks agree with the
    // poses the frame ends with (the poses queries and the world's own pair tests see).
    auto& contacts = const_cast<b2ContactManager&>(world_->GetContactManager());
    contacts.FindNewContacts();
    contacts.Collide();
    UpdateOwnPairs();
    DeliverContacts();
}

// ---------------------------------------------------------------------------------------
// Contacts

bool PhysicsWorld2D::PairEligibleHere(const ColliderRecord& a, const ColliderRecord& b) const {
    if (a.body == b.body || !a.body || !b.body) return false;
    if (a.body->GetType() == b2_dynamicBody || b.body->GetType() == b2_dynamicBody) return false;  // Box2D's
    if (!a.body->IsEnabled() || !b.body->IsEnabled()) return false;
    if (!a.trigger && !b.trigger) return false;
    auto moves = [](const ColliderRecord& r) {
        return r.movedByCode || r.body->GetType() == b2_kinematicBody;
    };
    if (!moves(a) && !moves(b)) return false;
    if (!a.rb && !b.rb &&
        (a.object->transform().IsChildOf(b.object->transform()) ||
         b.object->transform().IsChildOf(a.object->transform())))
        return false;
    return LayersCollide(a.object->layer(), b.object->layer());
}

PhysicsWorld2D::Pair* PhysicsWorld2D::FindPair(uint64_t key) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

// Pairs are kept in the order of their colliders' instance numbers (creation order), which
// is the order their callbacks go out in.
uint64_t PhysicsWorld2D::PairKey(const ColliderRecord& x, const ColliderRecord& y) {
    const auto ix = static_cast<uint32_t>(x.collider->GetInstanceID());
    const auto iy = static_cast<uint32_t>(y.collider->GetInstanceID());
    return (static_cast<uint64_t>(std::min(ix, iy)) << 32) | std::max(ix, iy);
}

PhysicsWorld2D::Pair& PhysicsWorld2D::FindOrCreatePair(ColliderRecord& x, ColliderRecord& y) {
    const bool xFirst = x.collider->GetInstanceID() < y.collider->GetInstanceID();
    ColliderRecord& a = xFirst ? x : y;
    ColliderRecord& b = xFirst ? y : x;
    const uint64_t key = PairKey(x, y);
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    if (it != pairs_.end() && it->key == key) return *it;
    Pair p;
    p.key = key;
    p.a = &a;
    p.b = &b;
    return *pairs_.insert(it, p);
}

void PhysicsWorld2D::OnBeginContact(b2Contact& contact) {
    ColliderRecord* ra = RecordOf(contact.GetFixtureA());
    ColliderRecord* rb = RecordOf(contact.GetFixtureB());
    if (!ra || !rb || ra == rb) return;
    Pair& p = FindOrCreatePair(*ra, *rb);
    if (p.boxContacts == 0 && !p.touchedInFrame) {
        // The speed of the impact, taken before the solver stops it.
        const Vec2 va = p.a->body ? FromB2(p.a->body->GetLinearVelocity()) : Vec2{};
        const Vec2 vb = p.b->body ? FromB2(p.b->body->GetLinearVelocity()) : Vec2{};
        p.approach = vb - va;
    }
    ++p.boxContacts;
    p.touchedInFrame = true;
}

void PhysicsWorld2D::OnEndContact(b2Contact& contact) {
    ColliderRecord* ra = RecordOf(contact.GetFixtureA());
    ColliderRecord* rb = RecordOf(contact.GetFixtureB());
    if (!ra || !rb || ra == rb) return;
    if (Pair* p = FindPair(PairKey(*ra, *rb)))
        if (p->boxContacts > 0) --p->boxContacts;
}

void PhysicsWorld2D::UpdateOwnPairs() {
    SyncMoved();
    if (dirty_.empty()) return;
    const uint32_t stamp = ++ownStamp_;
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    for (size_t i = 0; i < dirty_.size(); ++i) {
        ColliderRecord* r = dirty_[i];
        if (!r->body || !r->body->IsEnabled() || r->body->GetType() == b2_dynamicBody) continue;
        for (b2Fixture* f : r->fixtures)
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                OwnPairQuery q{this, &bp, r, f, child, stamp};
                bp.Query(&q, f->GetAABB(child));
            }
    }
    for (Pair& p : pairs_)
        if (p.a->dirty || p.b->dirty) p.ownTouching = p.ownSeen == stamp;
    for (ColliderRecord* r : dirty_) r->dirty = false;
    dirty_.clear();
}

void PhysicsWorld2D::FillCollision(const Pair& p, Collision2D& forA, Collision2D& forB) const {
    forA = {};
    forB = {};
    forA.collider = p.b->collider;
    forA.gameObject = p.b->object;
    forA.rigidbody = p.b->rb;
    forA.otherCollider = p.a->collider;
    forB.collider = p.a->collider;
    forB.gameObject = p.a->object;
    forB.rigidbody = p.a->rb;
    forB.otherCollider = p.b->collider;
    const Vec2 va = p.a->body ? FromB2(p.a->body->GetLinearVelocity()) : Vec2{};
    const Vec2 vb = p.b->body ? FromB2(p.b->body->GetLinearVelocity()) : Vec2{};
    forA.relativeVelocity = vb - va;
    forB.relativeVelocity = va - vb;
    b2Body* scan = p.a->body && p.a->body->GetType() == b2_dynamicBody ? p.a->body : p.b->body;
    if (!scan) return;
    for (b2ContactEdge* edge = scan->GetContactList(); edge; edge = edge->next) {
        b2Contact* c = edge->contact;
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        const ColliderRecord* ra = RecordOf(c->GetFixtureA());
        const ColliderRecord* rb = RecordOf(c->GetFixtureB());
        const bool aIsA = ra == p.a && rb == p.b;
        if (!aIsA && !(ra == p.b && rb == p.a)) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Box2D's normal points from fixture A to fixture B.
        const Vec2 towardsA = aIsA ? -FromB2(wm.normal) : FromB2(wm.normal);
        for (int k = 0; k < c->GetManifold()->pointCount; ++k) {
            if (forA.contactCount < Collision2D::kMaxContacts)
                forA.contacts[forA.contactCount++] = {FromB2(wm.points[k]), towardsA, wm.separations[k]};
            if (forB.contactCount < Collision2D::kMaxContacts)
                forB.contacts[forB.contactCount++] = {FromB2(wm.points[k]), -towardsA, wm.separations[k]};
        }
    }
}

void PhysicsWorld2D::AddEvent(int type, bool trigger, const Pair& p) {
    ContactEvent& ev = events_.emplace_back();
    ev.type = type;
    ev.trigger = trigger;
    ev.key = p.key;
    ev.a = p.a->collider;
    ev.b = p.b->collider;
    ev.serialA = p.a->serial;
    ev.serialB = p.b->serial;
    if (trigger) return;
    FillCollision(p, ev.forA, ev.forB);
    if (type == kEnter) {
        ev.forA.relativeVelocity = p.approach;
        ev.forB.relativeVelocity = -p.approach;
    } else if (type == kExit) {
        ev.forA.contactCount = ev.forB.contactCount = 0;
    }
}

void PhysicsWorld2D::DeliverContacts() {
    events_.clear();
    for (Pair& p : pairs_) {
        const bool touching = p.boxContacts > 0 || p.ownTouching;
        const bool trigger = p.a->trigger || p.b->trigger;
        bool exited = false;
        if (p.delivered && (!touching || trigger != p.deliveredTrigger)) {
            AddEvent(kExit, p.deliveredTrigger, p);
            p.delivered = false;
            exited = true;
        }
        if (touching) {
            if (!p.delivered) {
                AddEvent(kEnter, trigger, p);
                p.delivered = true;
                p.deliveredTrigger = trigger;
            } else {
                AddEvent(kStay, trigger, p);
            }
        } else if (p.touchedInFrame && !exited) {
            AddEvent(kEnter, trigger, p);  // touched and parted between two frames
            AddEvent(kExit, trigger, p);
        }
        p.touchedInFrame = false;
    }
    pairs_.erase(
        std::remove_if(pairs_.begin(), pairs_.end(),
                       [](const Pair& p) { return !p.delivered && p.boxContacts == 0 && !p.ownTouching; }),
        pairs_.end());
    // Callbacks may turn colliders off (their exits go out at once and their later events
    // here are dropped) or on; nothing is freed before the end of the frame.
    for (size_t i = 0; i < events_.size(); ++i) {
        const ContactEvent& ev = events_[i];
        if (ev.type != kExit) {
            const ColliderRecord* ra = ev.a->record_;
            const ColliderRecord* rb = ev.b->record_;
            if (!ra || !rb || ra->serial != ev.serialA || rb->serial != ev.serialB) continue;
        }
        Dispatch(ev);
    }
    events_.clear();
}

void PhysicsWorld2D::Dispatch(const ContactEvent& ev) {
    if (closing_) return;
    auto sendTo = [&ev](GameObject& o, Collider2D& other, const Collision2D& col) {
        for (size_t i = 0; i < o.components().size(); ++i) {
            Component* c = o.components()[i].get();
            if (!c->isActiveAndEnabled() || c->IsBeingDestroyed() || !o.activeInHierarchy()) continue;
            if (ev.trigger) {
                if (ev.type == kEnter)
                    c->OnTriggerEnter2D(other);
                else if (ev.type == kStay)
                    c->OnTriggerStay2D(other);
                else
                    c->OnTriggerExit2D(other);
            } else {
                if (ev.type == kEnter)
                    c->OnCollisionEnter2D(col);
                else if (ev.type == kStay)
                    c->OnCollisionStay2D(col);
                else
                    c->OnCollisionExit2D(col);
            }
        }
    };
    auto side = [&](Collider2D& self, Collider2D& other, const Collision2D& col) {
        GameObject& own = self.gameObject();
        sendTo(own, other, col);
        // The body's object hears about its child colliders' contacts as well.
        if (Rigidbody2D* rb = self.attachedRigidbody())
            if (&rb->gameObject() != &own) sendTo(rb->gameObject(), other, col);
    };
    side(*ev.a, *ev.b, ev.forA);
    side(*ev.b, *ev.a, ev.forB);
}

// ---------------------------------------------------------------------------------------
// Queries

RaycastHit2D PhysicsWorld2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                     const QueryOptions& options) {
    SyncTransforms();
    Vec2 d;
    float length;
    RayOf(direction, distance, d, length);
    RaycastHit2D hit;
    if (length <= 0) {
        // No ray to cast: only a start inside can answer.
        if (!options.queriesStartInColliders) return hit;
        if (Collider2D* c = OverlapPoint(origin, mask, options)) {
            hit.collider = c;
            hit.gameObject = &c->gameObject();
            hit.point = origin;
            hit.normal = -d;
        }
        return hit;
    }
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    ClosestRay cb{&bp, mask, options.queriesHitTriggers, options.queriesStartInColliders, ToB2(origin)};
    b2RayCastInput in;
    in.p1 = ToB2(origin);
    in.p2 = ToB2(origin + d * length);
    in.maxFraction = 1;
    bp.RayCast(&cb, in);
    if (!cb.fixture) return hit;
    const ColliderRecord* r = RecordOf(cb.fixture);
    hit.collider = r->collider;
    hit.gameObject = r->object;
    hit.fraction = cb.fraction;
    hit.distance = cb.fraction * length;
    hit.point = cb.inside ? origin : origin + d * hit.distance;
    hit.normal = cb.inside ? -d : FromB2(cb.normal);
    return hit;
}

int PhysicsWorld2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                               std::vector<RaycastHit2D>& results, const QueryOptions& options) {
    SyncTransforms();
    results.clear();
    Vec2 d;
    float length;
    RayOf(direction, distance, d, length);
    if (length <= 0) {
        if (RaycastHit2D h = Raycast(origin, direction, 0, mask, options)) results.push_back(h);
        return static_cast<int>(results.size());
    }
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    AllRays cb{&bp,          mask,    options.queriesHitTriggers, options.queriesStartInColliders,
               ToB2(origin), &results};
    b2RayCastInput in;
    in.p1 = ToB2(origin);
    in.p2 = ToB2(origin + d * length);
    in.maxFraction = 1;
    bp.RayCast(&cb, in);
    for (RaycastHit2D& h : results) {
        const bool inside = h.distance < 0;
        h.distance = h.fraction * length;
        h.point = inside ? origin : origin + d * h.distance;
        if (inside) h.normal = -d;
    }
    // Nearest first; equal distances in a fixed order so runs repeat exactly.
    std::sort(results.begin(), results.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
    return static_cast<int>(results.size());
}

Collider2D* PhysicsWorld2D::Overlap(const b2Shape& shape, const b2Transform& xf, const b2AABB& box,
                                    LayerMask mask, const QueryOptions& options,
                                    std::vector<Collider2D*>* all) {
    SyncTransforms();
    if (all) all->clear();
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    OverlapQuery q{&bp, &shape, xf, mask, options.queriesHitTriggers, ++queryStamp_, all};
    bp.Query(&q, box);
    return q.first;
}

Collider2D* PhysicsWorld2D::OverlapCircle(Vec2 point, float radius, LayerMask mask,
                                          const QueryOptions& options, std::vector<Collider2D*>* all) {
    if (!(radius >= 0) || !std::isfinite(radius)) {
        if (all) all->clear();
        return nullptr;
    }
    b2CircleShape s;
    s.m_p = ToB2(point);
    s.m_radius = radius;
    b2Transform xf;
    xf.SetIdentity();
    b2AABB box;
    s.ComputeAABB(&box, xf, 0);
    return Overlap(s, xf, box, mask, options, all);
}

Collider2D* PhysicsWorld2D::OverlapBox(Vec2 point, Vec2 size, float angle, LayerMask mask,
                                       const QueryOptions& options, std::vector<Collider2D*>* all) {
    if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        if (all) all->clear();
        return nullptr;
    }
    b2PolygonShape s;
    s.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    s.m_radius = 0;
    b2Transform xf;
    xf.Set(ToB2(point), angle * Mathf::Deg2Rad);
    b2AABB box;
    s.ComputeAABB(&box, xf, 0);
    return Overlap(s, xf, box, mask, options, all);
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vec2 point, LayerMask mask, const QueryOptions& options) {
    SyncTransforms();
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    PointQuery q{&bp, ToB2(point), mask, options.queriesHitTriggers};
    b2AABB box;
    box.lowerBound = box.upperBound = ToB2(point);
    bp.Query(&q, box);
    return q.found;
}

bool PhysicsWorld2D::ShapeCast(const b2Shape& shape, const b2Transform& start, const b2AABB& startBox,
                               Vec2 direction, float distance, LayerMask mask, const QueryOptions& options,
                               RaycastHit2D& hit) {
    SyncTransforms();
    Vec2 d;
    float length;
    RayOf(direction, distance, d, length);
    const b2Vec2 translation = ToB2(d * length);
    b2AABB swept = startBox;
    swept.lowerBound = b2Min(swept.lowerBound, startBox.lowerBound + translation);
    swept.upperBound = b2Max(swept.upperBound, startBox.upperBound + translation);
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    CastQuery q{
        &bp, &shape, start, translation, mask, options.queriesHitTriggers, options.queriesStartInColliders};
    bp.Query(&q, swept);
    if (!q.best) return false;
    const Vec2 origin = FromB2(start.p);
    hit.collider = q.best->collider;
    hit.gameObject = q.best->object;
    hit.fraction = q.t;
    hit.distance = q.t * length;
    hit.point = q.inside ? origin : FromB2(q.point);
    hit.normal = q.inside ? -d : FromB2(q.normal);
    return true;
}

RaycastHit2D PhysicsWorld2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                        LayerMask mask, const QueryOptions& options) {
    RaycastHit2D hit;
    if (!(radius > 0) || !std::isfinite(radius)) return Raycast(origin, direction, distance, mask, options);
    b2CircleShape s;
    s.m_radius = radius;
    b2Transform xf;
    xf.Set(ToB2(origin), 0);
    b2AABB box;
    s.ComputeAABB(&box, xf, 0);
    ShapeCast(s, xf, box, direction, distance, mask, options, hit);
    return hit;
}

RaycastHit2D PhysicsWorld2D::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                     LayerMask mask, const QueryOptions& options) {
    RaycastHit2D hit;
    if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) return hit;
    b2PolygonShape s;
    s.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    s.m_radius = 0;
    b2Transform xf;
    xf.Set(ToB2(origin), angle * Mathf::Deg2Rad);
    b2AABB box;
    s.ComputeAABB(&box, xf, 0);
    ShapeCast(s, xf, box, direction, distance, mask, options, hit);
    return hit;
}

}  // namespace ms
