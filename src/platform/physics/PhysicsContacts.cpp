// Contacts: the pairs Box2D reports and the pairs the world tests itself, and the enter,
// stay and exit callbacks made from them once a frame.
#include "platform/physics/PhysicsContacts.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsQueryTypes.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

namespace ms {

using physics::kEnter;
using physics::kExit;
using physics::kStay;

// The world tests a pair itself only if neither body is dynamic, at least one side is a trigger
// and at least one side can move. Two solid kinematic colliders therefore never pair here, and
// neither do two triggers on static bodies that no code has moved.
bool PhysicsWorld2D::PairEligibleHere(const ColliderRecord& a, const ColliderRecord& b) const {
    if (a.body == b.body || !a.body || !b.body) return false;
    if (a.body->GetType() == b2_dynamicBody || b.body->GetType() == b2_dynamicBody) return false;  // Box2D's
    if (!a.body->IsEnabled() || !b.body->IsEnabled()) return false;
    if (!a.trigger && !b.trigger) return false;
    // A kinematic body counts as moving even while it stands still; any other body here is static
    // and needs movedByCode.
    auto moves = [](const ColliderRecord& r) {
        return r.movedByCode || r.body->GetType() == b2_kinematicBody;
    };
    if (!moves(a) && !moves(b)) return false;
    // Colliders without a rigidbody do not pair with their own ancestors or descendants. One
    // rigidbody on either side is enough to lift this rule.
    if (!a.rb && !b.rb &&
        (a.object->transform().IsChildOf(b.object->transform()) ||
         b.object->transform().IsChildOf(a.object->transform())))
        return false;
    return LayersCollide(a.object->layer(), b.object->layer());
}

// The binary search relies on pairs_ being sorted by key. The pointer leads into the vector, so a
// later insertion or erasure can invalidate it.
PhysicsWorld2D::Pair* PhysicsWorld2D::FindPair(uint64_t key) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

// Pairs are kept in the order of their colliders' instance numbers (creation order), which
// is the order their callbacks go out in.
uint64_t PhysicsWorld2D::PairKey(const ColliderRecord& x, const ColliderRecord& y) {
    // The smaller number fills the high half, so the argument order does not matter: 7 and 3 give
    // 3 << 32 | 7 either way round.
    const auto ix = static_cast<uint32_t>(x.collider->GetInstanceID());
    const auto iy = static_cast<uint32_t>(y.collider->GetInstanceID());
    return (static_cast<uint64_t>(std::min(ix, iy)) << 32) | std::max(ix, iy);
}

// The collider with the smaller instance number becomes `a`, whichever order the caller used.
// Inserting at the lower bound keeps pairs_ sorted for FindPair; the returned reference holds only
// until pairs_ next changes.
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

// Runs through the Listener. A collider can own several fixtures, so one pair may have several
// Box2D contacts at once; they are counted rather than flagged.
void PhysicsWorld2D::OnBeginContact(b2Contact& contact) {
    ColliderRecord* ra = RecordOf(contact.GetFixtureA());
    ColliderRecord* rb = RecordOf(contact.GetFixtureB());
    if (!ra || !rb || ra == rb) return;
    Pair& p = FindOrCreatePair(*ra, *rb);
    // Only the first contact since the last delivery sets the approach, so further fixtures, or a
    // second touch in the same frame, cannot overwrite it. With a moving at (3, 0) and b at rest
    // it is (-3, 0).
    if (p.boxContacts == 0 && !p.touchedInFrame) {
        // The speed of the impact, taken before the solver stops it.
        const Vec2 va = p.a->body ? FromB2(p.a->body->GetLinearVelocity()) : Vec2{};
        const Vec2 vb = p.b->body ? FromB2(p.b->body->GetLinearVelocity()) : Vec2{};
        p.approach = vb - va;
    }
    ++p.boxContacts;
    // Stays set after the contact ends, which is how DeliverContacts learns of a touch that began
    // and ended between two frames.
    p.touchedInFrame = true;
}

// A pair that drops to zero contacts stays in pairs_, because DeliverContacts still has to send
// its exit and then removes it.
void PhysicsWorld2D::OnEndContact(b2Contact& contact) {
    ColliderRecord* ra = RecordOf(contact.GetFixtureA());
    ColliderRecord* rb = RecordOf(contact.GetFixtureB());
    if (!ra || !rb || ra == rb) return;
    if (Pair* p = FindPair(PairKey(*ra, *rb)))
        if (p->boxContacts > 0) --p->boxContacts;
}

// Only colliders marked dirty are queried again; a pair with two clean sides keeps its last
// ownTouching.
void PhysicsWorld2D::UpdateOwnPairs() {
    SyncMoved();
    if (dirty_.empty()) return;
    // A new stamp makes every earlier ownSeen out of date without a reset: in pass 8, a pair last
    // seen in pass 7 no longer counts as touching.
    const uint32_t stamp = ++ownStamp_;
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    for (size_t i = 0; i < dirty_.size(); ++i) {
        ColliderRecord* r = dirty_[i];
        // A skipped collider is still dirty, so the loop over pairs_ below clears ownTouching on
        // its pairs unless the other side's query found them.
        if (!r->body || !r->body->IsEnabled() || r->body->GetType() == b2_dynamicBody) continue;
        for (b2Fixture* f : r->fixtures)
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                OwnPairQuery q{this, &bp, r, f, child, stamp};
                bp.Query(&q, f->GetAABB(child));
            }
    }
    // Has to run before the dirty flags are cleared, since they select the pairs to decide anew.
    for (Pair& p : pairs_)
        if (p.a->dirty || p.b->dirty) p.ownTouching = p.ownSeen == stamp;
    for (ColliderRecord* r : dirty_) r->dirty = false;
    dirty_.clear();
}

// Each side is described from its own point of view: forA names b's collider, object and body, and
// the two relative velocities are opposites.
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
    // Box2D lists a contact on both of its bodies, so either list would do; a dynamic one is
    // preferred over, say, a static ground that many things rest on.
    b2Body* scan = p.a->body && p.a->body->GetType() == b2_dynamicBody ? p.a->body : p.b->body;
    if (!scan) return;
    for (b2ContactEdge* edge = scan->GetContactList(); edge; edge = edge->next) {
        b2Contact* c = edge->contact;
        // The list also holds contacts whose bounding boxes merely overlap.
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        const ColliderRecord* ra = RecordOf(c->GetFixtureA());
        const ColliderRecord* rb = RecordOf(c->GetFixtureB());
        // Box2D's fixture order need not match the pair's a and b, so both orders are accepted and
        // the normal is flipped to suit.
        const bool aIsA = ra == p.a && rb == p.b;
        if (!aIsA && !(ra == p.b && rb == p.a)) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Box2D's normal points from fixture A to fixture B.
        const Vec2 towardsA = aIsA ? -FromB2(wm.normal) : FromB2(wm.normal);
        // Contacts from several fixtures add up here; points beyond kMaxContacts are dropped.
        for (int k = 0; k < c->GetManifold()->pointCount; ++k) {
            if (forA.contactCount < Collision2D::kMaxContacts)
                forA.contacts[forA.contactCount++] = {FromB2(wm.points[k]), towardsA, wm.separations[k]};
            if (forB.contactCount < Collision2D::kMaxContacts)
                forB.contacts[forB.contactCount++] = {FromB2(wm.points[k]), -towardsA, wm.separations[k]};
        }
    }
}

// The serials are copied so that delivery can tell whether a collider's record has since been
// replaced. Trigger events carry no collision data.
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
    // By now the solver has changed the bodies' velocities, so an enter reports the speed saved
    // when the contact began.
    if (type == kEnter) {
        ev.forA.relativeVelocity = p.approach;
        ev.forB.relativeVelocity = -p.approach;
    } else if (type == kExit) {
        ev.forA.contactCount = ev.forB.contactCount = 0;
    }
}

// Works in two passes: first the state of every pair is turned into events, then the events are
// dispatched, so callbacks do not run while pairs_ is being walked.
void PhysicsWorld2D::DeliverContacts() {
    events_.clear();
    for (Pair& p : pairs_) {
        const bool touching = p.boxContacts > 0 || p.ownTouching;
        const bool trigger = p.a->trigger || p.b->trigger;
        bool exited = false;
        // A change between trigger and solid during a touch sends an exit of the old kind, then an
        // enter of the new kind in the same frame.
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
    // Pairs that are over go now. remove_if keeps the order of the rest, which the binary searches
    // need, and events refer to colliders, not to pairs.
    pairs_.erase(
        std::remove_if(pairs_.begin(), pairs_.end(),
                       [](const Pair& p) { return !p.delivered && p.boxContacts == 0 && !p.ownTouching; }),
        pairs_.end());
    // Callbacks may turn colliders off (their exits go out at once and their later events
    // here are dropped) or on; nothing is freed before the end of the frame.
    for (size_t i = 0; i < events_.size(); ++i) {
        const ContactEvent& ev = events_[i];
        // Enter and stay are dropped if either record is gone or has a new serial; an exit is sent
        // regardless.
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
        // The size is read again each turn because a callback may add or remove components.
        for (size_t i = 0; i < o.components().size(); ++i) {
            Component* c = o.components()[i].get();
            // Checked for each component, since the callback before it may have switched off this
            // one or the whole object.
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
    // The comparison of objects keeps a collider that sits on the body's own object from being
    // told twice.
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

}  // namespace ms
