// The world's life, the registration of colliders, bodies and springs, keeping Box2D in
// step with the scene, and the fixed steps. Fixture building is in PhysicsGeometry.cpp,
// contact bookkeeping in PhysicsContacts.cpp, queries in PhysicsQueries.cpp.
#include "platform/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsContacts.h"
#include "platform/physics/PhysicsGeometry.h"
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
// NaN fails this comparison and infinity exceeds the limit, so one test covers non-finite and
// far-out values.
bool Sane(float v, float limit = kMaxBodyCoordinate) {
    return std::fabs(v) <= limit;
}
// The angle is in radians and has its own, tighter limit of 100000.
bool SanePose(const b2Vec2& p, float angle) {
    return Sane(p.x) && Sane(p.y) && Sane(angle, 1.0e5f);
}
// Answers whether it changed anything.
bool MakeSane(b2BodyDef& def, const std::string& objectName, bool& told) {
    const bool pose = SanePose(def.position, def.angle);
    const bool motion = Sane(def.linearVelocity.x) && Sane(def.linearVelocity.y) &&
                        Sane(def.angularVelocity) && def.linearDamping >= 0 && Sane(def.linearDamping) &&
                        def.angularDamping >= 0 && Sane(def.angularDamping) && Sane(def.gravityScale);
    if (pose && motion) return false;
    // `told` belongs to the object's entry and limits the message to one, however often its bodies
    // are made again.
    if (!std::exchange(told, true))
        Log::Error("physics body of '" + objectName +
                   "': " + (pose ? "velocity, damping or gravity scale" : "position") +
                   " is not finite or beyond +-1000000; the body starts at rest" +
                   (pose ? "" : " at the origin"));
    // A usable pose survives bad motion values: a body at (3, 2) with a NaN velocity stays at (3,
    // 2) and only loses its speed.
    if (!pose) def.position.SetZero(), def.angle = 0;
    def.linearVelocity.SetZero();
    def.angularVelocity = 0;
    // Each of these is replaced only if it is bad itself; with a NaN position and a damping of
    // 0.5, the 0.5 is kept.
    def.linearDamping = Sane(def.linearDamping) && def.linearDamping >= 0 ? def.linearDamping : 0;
    def.angularDamping = Sane(def.angularDamping) && def.angularDamping >= 0 ? def.angularDamping : 0;
    def.gravityScale = Sane(def.gravityScale) ? def.gravityScale : 1;
    return true;
}

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A frame of exactly 1/60 s is one step even after float rounding of the frame time.
constexpr double kStepSlack = 1e-6;
// A collider on a child of its body is rebuilt when it moved this much relative to it.
constexpr float kRelPosTolerance = 1e-4f;
constexpr float kRelRotTolerance = 1e-3f;  // degrees

// A value outside the enum, possible through a cast, ends up as dynamic.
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

// One counter for all worlds. The first serial is 1, so 0 belongs to a record that is not
// registered; records are reused, and their address alone does not identify one.
uint32_t NextSerial() {
    static uint32_t serial = 0;
    return ++serial;
}

}  // namespace

using physics::kExit;
using physics::Rotated;

// ---------------------------------------------------------------------------------------
// Life

PhysicsWorld2D::PhysicsWorld2D(Scene& scene)
    : scene_(scene),
      world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      listener_(std::make_unique<Listener>(*this)) {
    // Sleeping is off: a sleeping body would miss triggers and platforms moved by code,
    // and this game has few dynamic bodies.
    world_->SetAllowSleeping(false);
    // Box2D keeps plain pointers to the listener, so `listener_` must live as long as they are
    // set.
    world_->SetContactListener(listener_.get());
    world_->SetDestructionListener(listener_.get());
    world_->SetContactFilter(listener_.get());
    b2BodyDef def;
    // A default body definition is static and sits at the origin. This body is the other end of
    // springs that have no connected body, and world coordinates serve as its local ones.
    ground_ = world_->CreateBody(&def);
    // The callback captures `this`, so the world must stay at its address.
    onMoved_ = [this](GameObject& o) { OnObjectMoved(o); };
    // One 32-bit row per layer, with bit n set when that layer collides with layer n; at first
    // everything collides.
    std::fill(std::begin(layerCollides_), std::end(layerCollides_), 0xffffffffu);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // The scene has turned every component off before its services go, so nothing here is
    // still registered; the components themselves may already be freed: do not touch them.
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    records_.clear();
    world_.reset();
}

// From here on, adding components and simulating return at once. Removing still unregisters, but
// it queues no exit callbacks.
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
    // The table is kept symmetric: ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in row
    // 5. A lookup may then use either order.
    const uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    if (ignore) {
        layerCollides_[layerA] &= ~bitB;
        layerCollides_[layerB] &= ~bitA;
    } else {
        layerCollides_[layerA] |= bitB;
        layerCollides_[layerB] |= bitA;
    }
    // Box2D filters a contact when it is made, so existing ones have to be flagged for filtering
    // again.
    for (const std::unique_ptr<ColliderRecord>& r : records_) {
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
    for (const std::unique_ptr<ColliderRecord>& r : records_) out.push_back(r->collider);
    return out;
}

// ---------------------------------------------------------------------------------------
// Objects, colliders and bodies

PhysicsWorld2D::ObjectEntry* PhysicsWorld2D::FindEntry(const GameObject& object) const {
    const ObjectId id = object.Id();
    if (id.index >= entryBySlot_.size()) return nullptr;
    ObjectEntry* e = entryBySlot_[id.index].get();
    // Slots are reused by later objects. Comparing the whole id, not just the index, keeps an old
    // entry from being taken for the new object's.
    return e && e->id == id ? e : nullptr;
}

// Returns the object's entry, creating it on first use. Entries are held by pointer, so a
// reference stays good when the slot table grows.
PhysicsWorld2D::ObjectEntry& PhysicsWorld2D::EntryFor(GameObject& object) {
    if (ObjectEntry* e = FindEntry(object)) return *e;
    const ObjectId id = object.Id();
    if (id.index >= entryBySlot_.size()) entryBySlot_.resize(id.index + 1);
    std::unique_ptr<ObjectEntry> e;
    if (spareEntries_.empty()) {
        e = std::make_unique<ObjectEntry>();
    } else {
        e = std::move(spareEntries_.back());
        spareEntries_.pop_back();
    }
    e->object = &object;
    e->id = id;
    // Starting from the current pose keeps the next sync from taking the object's placement for a
    // move.
    e->syncedPos = object.transform().position();
    e->syncedRot = object.transform().rotation();
    entryBySlot_[id.index] = std::move(e);
    return *entryBySlot_[id.index];
}

// Gives the entry back once no collider, body, rider or implicit body needs it. It is wiped and
// may serve another object next, so callers must not use `e` after this.
void PhysicsWorld2D::ReleaseEntryIfUnused(ObjectEntry& e) {
    if (!e.colliders.empty() || e.rb || !e.attached.empty() || e.implicitBody) return;
    std::unique_ptr<ObjectEntry> owned = std::move(entryBySlot_[e.id.index]);
    owned->Recycle();
    spareEntries_.push_back(std::move(owned));
}

// Searches from the object itself upwards, so its own body wins over one on a parent. Components
// without a live Box2D body are passed over.
Rigidbody2D* PhysicsWorld2D::NearestRigidbody(GameObject& object) const {
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        ObjectEntry* e = FindEntry(t->gameObject());
        if (e && e->rb && e->rb->body_) return e->rb;
    }
    return nullptr;
}

void PhysicsWorld2D::MarkDirty(ColliderRecord& r) {
    // The flag keeps a record in the list at most once, which RemoveCollider relies on when it
    // erases a single entry.
    if (r.dirty) return;
    r.dirty = true;
    dirty_.push_back(&r);
}

// Marks a collider as moved by code. One registered at step count 12 is not marked while the count
// is still 12, but is from 13 on.
void PhysicsWorld2D::Moved(ColliderRecord& r) {
    // Placing a collider in the frame it is made is not moving it.
    if (stepCount_ > r.registeredAtStep && !r.movedByCode) {
        r.movedByCode = true;
        // Remembered for the object's life, so a pooled object turned off and on keeps it.
        const ObjectId id = r.object->Id();
        if (id.index >= movedObjects_.size()) movedObjects_.resize(id.index + 1);
        // Storing the full id stops a later object in the same slot from inheriting the mark.
        movedObjects_[id.index] = id;
    }
    MarkDirty(r);
}

// Registers a collider: it fills in a record, links component and record both ways, then builds
// the fixtures. A collider that already has a world is left alone, so a second call does nothing.
void PhysicsWorld2D::AddCollider(Collider2D& c) {
    if (closing_ || c.world_) return;
    ObjectEntry& e = EntryFor(c.gameObject());
    std::unique_ptr<ColliderRecord> fresh;
    if (spareRecords_.empty()) {
        fresh = std::make_unique<ColliderRecord>();
    } else {
        fresh = std::move(spareRecords_.back());
        spareRecords_.pop_back();
    }
    ColliderRecord* r = records_.emplace_back(std::move(fresh)).get();
    r->collider = &c;
    r->object = &c.gameObject();
    r->entry = &e;
    r->serial = NextSerial();
    r->registeredAtStep = stepCount_;
    const ObjectId id = c.gameObject().Id();
    r->movedByCode = id.index < movedObjects_.size() && movedObjects_[id.index] == id;
    // The index lets RemoveCollider find the record without a search and has to follow the record
    // when it changes place.
    r->index = records_.size() - 1;
    e.colliders.push_back(r);
    c.world_ = this;
    c.record_ = r;
    Attach(*r);
    // Stays pending until the next step, so that queries made before it check whether the shape's
    // fields have changed since.
    r->pending = true;
    pending_.push_back(r);
    MarkDirty(*r);
}

// Unregisters in a fixed order: contacts, fixtures, lists, component pointers, and last the exit
// callbacks. Those run foreign code that may add or remove colliders, so nothing of this one may
// be half removed by then.
void PhysicsWorld2D::RemoveCollider(Collider2D& c) {
    ColliderRecord* r = c.record_;
    if (!r) return;
    // Contacts end now; the exits go out once the world is consistent again.
    if (exitDepth_ == exitLists_.size()) exitLists_.emplace_back();
    // There is one list per nesting depth. A callback may remove another collider, and that inner
    // call must not clear the list the outer one is still walking.
    std::vector<ContactEvent>& exits = exitLists_[exitDepth_];
    exits.clear();
    for (size_t i = 0; i < pairs_.size();) {
        Pair& p = pairs_[i];
        if (p.a != r && p.b != r) {
            ++i;
            continue;
        }
        // A pair whose contact was not delivered ends without an exit.
        if (p.delivered && !closing_) {
            ContactEvent& ev = exits.emplace_back();
            ev.type = kExit;
            ev.trigger = p.deliveredTrigger;
            ev.key = p.key;
            ev.a = p.a->collider;
            ev.b = p.b->collider;
            // Filled while the pair and both records still exist; after the erase and the
            // recycling below, the data would be gone.
            if (!ev.trigger) FillCollision(p, ev.forA, ev.forB);
            for (Collision2D* col : {&ev.forA, &ev.forB}) col->contactCount = 0;
        }
        pairs_.erase(pairs_.begin() + static_cast<long>(i));
    }
    Detach(*r);
    ObjectEntry& e = *r->entry;
    e.colliders.erase(std::find(e.colliders.begin(), e.colliders.end(), r));
    std::unique_ptr<ColliderRecord> owned = std::move(records_[r->index]);
    // The last record fills the gap: removing index 1 of 5 moves index 4 to 1. Its stored index
    // must change too, and the order of the list is not kept.
    if (r->index + 1 < records_.size()) {
        records_[r->index] = std::move(records_.back());
        records_[r->index]->index = r->index;
    }
    records_.pop_back();
    // Both lists hold plain pointers. Left in them, the recycled record would turn up later as
    // some other collider's.
    if (r->dirty) dirty_.erase(std::find(dirty_.begin(), dirty_.end(), r));
    if (r->pending) pending_.erase(std::find(pending_.begin(), pending_.end(), r));
    owned->Recycle();
    spareRecords_.push_back(std::move(owned));
    // Cleared before the exits go out, so a callback that removes this collider again finds no
    // record and returns.
    c.record_ = nullptr;
    c.world_ = nullptr;
    ReleaseEntryIfUnused(e);
    ++exitDepth_;
    for (const ContactEvent& ev : exits) Dispatch(ev);
    --exitDepth_;
}

// Puts a collider on the nearest body at or above its object, or on a static body shared by the
// object's own body-less colliders, then builds its fixtures there.
void PhysicsWorld2D::Attach(ColliderRecord& r) {
    ObjectEntry& e = *r.entry;
    Rigidbody2D* rb = NearestRigidbody(*r.object);
    b2Body* body;
    const GameObject* bodyObject;
    if (rb) {
        body = rb->body_;
        bodyObject = &rb->gameObject();
        // The entry cannot be null here, since NearestRigidbody found the body through it.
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
        // Counts the colliders on the shared static body so that Detach can destroy it with the
        // last of them.
        ++e.implicitUsers;
        body = e.implicitBody;
        bodyObject = r.object;
    }
    r.rb = rb;
    r.body = body;
    BuildFixtures(r, *body, *bodyObject);
    // New fixtures change the mass Box2D derives from shapes, so the mass set on the component has
    // to be applied again.
    if (rb) ApplyMass(*rb);
}

// Undoes Attach but leaves the record registered and the object's entry alive, so that Attach may
// follow directly, as in Rebuild.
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
        // With two colliders on the static body, the first Detach only lowers the count to 1; the
        // second destroys the body.
        if (--e.implicitUsers == 0) {
            world_->DestroyBody(e.implicitBody);
            e.implicitBody = nullptr;
        }
    }
    r.body = nullptr;
}

// Builds the fixtures anew from current fields, pose and scale. For a collider on a body this also
// moves the record to the end of that body's `attached` list, so it must not be called while
// walking that list.
void PhysicsWorld2D::Rebuild(ColliderRecord& r) {
    Detach(r);
    Attach(r);
    MarkDirty(r);
}

// Rebuilds only those colliders whose nearest body has changed. Colliders below a child with its
// own live body still find that one and are left as they are.
void PhysicsWorld2D::ReattachSubtree(GameObject& root) {
    if (ObjectEntry* e = FindEntry(root))
        for (size_t i = 0; i < e->colliders.size(); ++i)
            if (NearestRigidbody(root) != e->colliders[i]->rb) Rebuild(*e->colliders[i]);
    for (Transform* child : root.transform().children()) ReattachSubtree(child->gameObject());
}

// Makes a dynamic body weigh `rb.mass`, spread the way its shapes suggest. A mass of 0 or less, or
// NaN, leaves what Box2D computed.
void PhysicsWorld2D::ApplyMass(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    rb.synced_.mass = rb.mass;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Start from the shapes' own mass again; otherwise the scaling below would build on the result
    // of an earlier call.
    b->ResetMassData();
    if (!(rb.mass > 0)) return;
    b2MassData md;
    b->GetMassData(&md);
    if (md.mass > 0) {
        // Same shape of inertia, scaled to the mass asked for.
        md.I *= rb.mass / md.mass;
        md.mass = rb.mass;
    } else {
        // No fixture contributes mass, so there is no shape to take a centre or inertia from; with
        // inertia 0 the body does not turn under torque.
        md.mass = rb.mass;
        md.center.SetZero();
        md.I = 0;
    }
    b->SetMassData(&md);
}

// Creates the Box2D body from the component's fields, then moves colliders at and below the object
// onto it.
void PhysicsWorld2D::AddRigidbody(Rigidbody2D& rb) {
    if (closing_ || rb.world_) return;
    ObjectEntry& e = EntryFor(rb.gameObject());
    // The rejected component keeps a null `world_`, so its later RemoveRigidbody returns at once
    // and does not disturb the first one.
    if (e.rb) {
        Log::Warning("'" + rb.name() + "' has more than one Rigidbody2D; only the first one moves it");
        return;
    }
    // The two fields state the same thing twice and must agree from the start; a set isKinematic
    // wins over bodyType.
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
    // WriteBack compares against these values to see whether a step moved the body.
    rb.lastBodyPos_ = FromB2(rb.body_->GetPosition());
    rb.lastBodyAngle_ = rb.body_->GetAngle();
    // The snapshot PushRigidbody compares with; a field that differs from it later was changed by
    // code.
    rb.synced_ = {rb.bodyType,    rb.isKinematic,    rb.gravityScale, rb.mass,     rb.linearDrag,
                  rb.angularDrag, rb.freezeRotation, rb.simulated,    rb.velocity, rb.angularVelocity};
    // Must be set before ReattachSubtree, whose search finds the body through this entry.
    e.rb = &rb;
    e.syncedPos = t.position();
    e.syncedRot = t.rotation();
    bodies_.push_back(&rb);
    ReattachSubtree(rb.gameObject());
    // Needed even after the colliders were attached: a body without any would otherwise not get
    // its mass.
    ApplyMass(rb);
}

// Takes the colliders off the body, destroys it, then attaches them to the next body up or to a
// static one.
void PhysicsWorld2D::RemoveRigidbody(Rigidbody2D& rb) {
    if (!rb.world_) return;
    ObjectEntry* e = FindEntry(rb.gameObject());
    std::vector<ColliderRecord*> riders;
    // The riders are moved out first, because Attach below adds to other lists and this entry must
    // not keep pointers to them.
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
    // Cleared before the riders are attached again, or the search would run into this component's
    // entry first.
    e->rb = nullptr;
    for (ColliderRecord* r : riders) {
        Attach(*r);
        MarkDirty(*r);
    }
    ReleaseEntryIfUnused(*e);
}

// Registers the spring even if it cannot be built yet; SyncJoint tries again before each step
// until both ends have bodies.
void PhysicsWorld2D::AddJoint(SpringJoint2D& j) {
    if (closing_ || j.world_) return;
    j.world_ = this;
    joints_.push_back(&j);
    BuildJoint(j);
}

void PhysicsWorld2D::RemoveJoint(SpringJoint2D& j) {
    if (!j.world_) return;
    // A registered spring may have no Box2D joint, either because it was not built yet or because
    // it went with one of its bodies.
    if (j.joint_) world_->DestroyJoint(j.joint_);
    j.joint_ = nullptr;
    j.world_ = nullptr;
    joints_.erase(std::find(joints_.begin(), joints_.end(), &j));
}

// Creates the Box2D joint between the spring's own body and the connected one, or the ground body
// if none is set. It returns without a joint when an end is not ready.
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
        // Box2D wants the anchor in the body's frame without scale, so the world offset is turned
        // back by the body's rotation: a body at (2, 0) turned 90 degrees with its anchor at (2,
        // 1) gives the offset (0, 1) and the local anchor (1, 0).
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
    // This writes to the component's own field, and it happens at each build, so a spring that is
    // rewired takes the distance at that moment as its rest length.
    if (j.autoConfigureDistance) j.distance = Vec2::Distance(anchorA, anchorB);
    b2DistanceJointDef def;
    def.bodyA = own->body_;
    def.bodyB = bodyB;
    def.localAnchorA.SetZero();
    def.localAnchorB = localB;
    // A distance of 0 is raised to Box2D's smallest useful length.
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
        // The length limits depend on the length, so a new distance must also get past the early
        // return below; -1 makes the comparison there fail for a usual frequency.
        j.synced_.frequency = -1;
    }
    // Stiffness and damping are derived from the masses of both bodies. They are computed on each
    // call, so a changed mass shows up in the comparison even when frequency and ratio are the
    // same.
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
    // Covers a change of the connected object or anchor, and bodies that were destroyed and made
    // again, which leaves the component the same but the b2Body different.
    const bool rewired =
        !(connected == j.synced_.connected) || !(j.connectedAnchor == j.synced_.connectedAnchor) || !own ||
        own->body_ != j.joint_->GetBodyA() || (other && other->body_ != j.joint_->GetBodyB());
    if (rewired) {
        world_->DestroyJoint(j.joint_);
        // Box2D does not report a joint that is destroyed directly, so the pointer is cleared by
        // hand; BuildJoint may return early and would leave it dangling.
        j.joint_ = nullptr;
        BuildJoint(j);
        return;
    }
    UpdateJointSpring(j);
}

// ---------------------------------------------------------------------------------------
// Keeping Box2D in step with the scene

void PhysicsWorld2D::SyncMoved() {
    // Keeps a sync that is started from within the callback from consuming the moved list a second
    // time.
    if (syncing_) return;
    syncing_ = true;
    scene_.ConsumeMoved(onMoved_);
    syncing_ = false;
}

// Brings Box2D up to date before a query. The pending list is not emptied here, so a collider
// whose fields change between two queries in one frame is rebuilt for the second as well.
void PhysicsWorld2D::SyncTransforms() {
    // Colliders added this frame may have had their fields set after OnEnable.
    for (size_t i = 0; i < pending_.size(); ++i)
        if (pending_[i]->collider->ShapeOutdated()) Rebuild(*pending_[i]);
    SyncMoved();
}

// Carries one object's new pose, scale or parent over to Box2D. Objects without an entry have no
// physics here and are skipped.
void PhysicsWorld2D::OnObjectMoved(GameObject& o) {
    ObjectEntry* e = FindEntry(o);
    if (!e) return;
    const Transform& t = o.transform();
    const Vec2 pos = t.position();
    const float rot = t.rotation();
    // Comparing with the last synced pose filters out moves that came from the body itself, which
    // WriteBack has already recorded.
    const bool poseChanged = !(pos == e->syncedPos) || rot != e->syncedRot;
    if (poseChanged && !SanePose(ToB2(pos), rot * Mathf::Deg2Rad)) return;  // kept where it was
    if (poseChanged) {
        e->syncedPos = pos;
        e->syncedRot = rot;
        if (e->rb && e->rb->body_) {
            b2Body* b = e->rb->body_;
            b->SetTransform(ToB2(pos), rot * Mathf::Deg2Rad);
            // Without this, WriteBack would take the placement made here for motion from the step
            // and write it back to the transform.
            e->rb->lastBodyPos_ = FromB2(b->GetPosition());
            e->rb->lastBodyAngle_ = b->GetAngle();
            // `attached` includes colliders on child objects, which the move of this body carries
            // along.
            for (ColliderRecord* r : e->attached) Moved(*r);
        }
        if (e->implicitBody) e->implicitBody->SetTransform(ToB2(pos), rot * Mathf::Deg2Rad);
    }
    if (e->colliders.empty()) return;
    const Vec2 scale = t.lossyScale();
    Rigidbody2D* nearest = NearestRigidbody(o);
    // Rebuild changes the body's `attached` list but not `colliders`, so the index stays valid
    // through the loop.
    for (size_t i = 0; i < e->colliders.size(); ++i) {
        ColliderRecord& r = *e->colliders[i];
        if (nearest != r.rb) {
            Rebuild(r);  // reparented under (or out from under) a body
            if (poseChanged) Moved(r);
            continue;
        }
        // Scale is built into the fixtures' shapes, so a new scale needs new fixtures.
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
            // Squared lengths avoid a root. A shift of 0.00005 relative to the body is ignored,
            // one of 0.001 rebuilds; without the tolerance, rounding in the transform chain would
            // rebuild fixtures while the body simply moves.
            if ((rel - r.relPos).SqrLength() > kRelPosTolerance * kRelPosTolerance ||
                std::fabs(rot - br - r.relRot) > kRelRotTolerance) {
                Rebuild(r);
                Moved(r);
                continue;
            }
            // The collider kept its place on the body, so it is looked at again but not counted as
            // moved by code.
            MarkDirty(r);
        } else if (poseChanged) {
            Moved(r);
        }
    }
}

// Copies fields that code changed since the last step into Box2D, using `synced_` to spot them.
void PhysicsWorld2D::PushRigidbody(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b) return;
    Rigidbody2D::Synced& s = rb.synced_;
    // Whichever of the two fields changed decides, with isKinematic first. Clearing it turns a
    // Kinematic type into Dynamic, but a type that code has already set to Static is kept.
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
        // Box2D recomputes the mass from the shapes when the type changes, so the component's mass
        // has to be put back. The same goes for SetFixedRotation below.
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
    // ApplyMass records the mass as synced, so this does not run again if a branch above has
    // already applied it.
    if (rb.mass != s.mass) ApplyMass(rb);
    if (rb.simulated != s.simulated) {
        b->SetEnabled(s.simulated = rb.simulated);
        markRiders();
    }
    rb.PushVelocityIfWritten();
}

// The order matters: colliders first, since rebuilding them alters mass; then bodies; then
// springs, whose stiffness is worked out from the final masses.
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
            // Fixtures need no rebuilding for a new layer, only a new filter decision on their
            // contacts.
            for (b2Fixture* f : r.fixtures) f->Refilter();
            MarkDirty(r);
        }
    }
    // Each registered collider has just been checked above, so none is left waiting.
    for (ColliderRecord* r : pending_) r->pending = false;
    pending_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i) PushRigidbody(*bodies_[i]);
    for (size_t i = 0; i < joints_.size(); ++i) SyncJoint(*joints_[i]);
}

// Copies a body's pose after a step to its transform. Static and disabled bodies are skipped,
// since a step does not move them.
void PhysicsWorld2D::WriteBack(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) return;
    const Vec2 p = FromB2(b->GetPosition());
    const float a = b->GetAngle();
    // An exact comparison is right here: a body the step did not touch returns the same bits, and
    // its transform is then not rewritten.
    if (!(p == rb.lastBodyPos_) || a != rb.lastBodyAngle_) {
        Transform& t = rb.transform();
        t.SetPosition(p);
        // Writing an unchanged angle would still pass it through the conversion to degrees and
        // could alter the rotation by rounding.
        if (a != rb.lastBodyAngle_) t.SetRotation(a * Mathf::Rad2Deg);
        rb.lastBodyPos_ = p;
        rb.lastBodyAngle_ = a;
        if (ObjectEntry* e = FindEntry(rb.gameObject())) {
            // What the transform reads back now is in step with the body: the sync that
            // follows must not push it into Box2D again.
            e->syncedPos = t.position();
            e->syncedRot = t.rotation();
            // Box2D makes no contacts between two bodies of which neither is dynamic, so colliders
            // on a moved kinematic body are marked for another look.
            if (b->GetType() == b2_kinematicBody)
                for (ColliderRecord* r : e->attached) MarkDirty(*r);
        }
    }
    rb.PullVelocity();
}

// Runs one fixed step: scene changes go in, Box2D advances, results go out to the transforms.
void PhysicsWorld2D::Step() {
    SyncMoved();
    SyncFieldsBeforeStep();
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->hasMoveTarget_) continue;
        b2Body* b = rb->body_;
        rb->velocityBeforeMove_ = FromB2(b->GetLinearVelocity());
        // The velocity that covers the way to the target in exactly one step: 0.5 units in 1/60 s
        // is 30 units per second. Moving by velocity lets the body push what it meets, where
        // SetTransform would jump through.
        b->SetLinearVelocity(ToB2((rb->moveTarget_ - FromB2(b->GetPosition())) / kFixedStep));
    }
    world_->Step(kFixedStep, kVelocityIterations, kPositionIterations);
    ++stepCount_;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D& rb = *bodies_[i];
        if (rb.hasMoveTarget_) {
            // The target holds for a single step. The old velocity returns before WriteBack, so
            // the speed used for the move does not reach the component.
            rb.hasMoveTarget_ = false;
            rb.body_->SetLinearVelocity(ToB2(rb.velocityBeforeMove_));
        }
        WriteBack(rb);
    }
    // Writing the poses back marks objects as moved; this passes the changes on to colliders on
    // their children before anything else looks at them.
    SyncMoved();
}

// Turns the frame's time into whole fixed steps and keeps the rest for later. With 1/60 s steps, a
// frame of 0.04 s runs two and leaves about 0.0067 s.
void PhysicsWorld2D::Simulate(float scaledDelta) {
    if (closing_) return;
    // A zero, negative or non-finite delta adds nothing; a single NaN in the accumulator would
    // stop all further steps.
    if (scaledDelta > 0 && std::isfinite(scaledDelta)) accumulator_ += scaledDelta;
    int steps = 0;
    while (accumulator_ + kStepSlack >= kFixedStep && steps < kMaxStepsPerFrame) {
        Time::SetInFixedStep(true);
        // Fixed updates come before the step, so forces and move targets set there act in the same
        // step.
        scene_.RunFixedUpdates();
        Time::SetInFixedStep(false);
        Step();
        // The slack may let a step run slightly early, which would leave a tiny negative rest; it
        // is cut to 0.
        accumulator_ = std::max(0.0, accumulator_ - kFixedStep);
        ++steps;
    }
    // A frame too long for the step cap drops its backlog rather than spiralling.
    if (steps == kMaxStepsPerFrame) accumulator_ = 0;
    // Without a step the contacts are not refreshed, and callbacks wait for a frame that has one.
    if (steps == 0) return;
    // Box2D brings contacts up to date at the start of a step, so after the last step they
    // describe the poses before it. One more update now makes the callbacks agree with the
    // poses the frame ends with (the poses queries and the world's own pair tests see).
    auto& contacts = const_cast<b2ContactManager&>(world_->GetContactManager());
    contacts.FindNewContacts();
    contacts.Collide();
    // The world's own pairs are tested before delivery, so that both kinds of contact go out
    // together. Delivery happens once per frame, however many steps were run.
    UpdateOwnPairs();
    DeliverContacts();
}

}  // namespace ms
