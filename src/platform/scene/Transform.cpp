/*
 * Derives world values from local ones by walking up the parent chain, and edits the tree of
 * transforms. At each level a point is scaled, then rotated, then moved; the inverse undoes these
 * steps in reverse order, starting at the root. World setters convert to local values and go
 * through the local setters, which notify the owner only when a value differs. parent_ and the
 * parent's children_ list describe the same link and must change together.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"

namespace ms {
namespace {
// Counter-clockwise: (1, 0) turned by 90 degrees gives (0, 1), up to rounding. Zero degrees
// returns the input exactly.
Vec2 RotateVector(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// An axis scaled to zero has no inverse; 0 keeps infinities and NaN out of the positions and
// scales derived from it.
float SafeDiv(float a, float b) {
    return std::fabs(b) < 1e-12f ? 0.f : a / b;
}
}  // namespace

void Transform::Changed() {
    owner_.NotifyMoved();
}

void Transform::SetLocalPosition(Vec2 p) {
    // Writing the same value again sends no notice, so an object at rest does not count as moved.
    if (p == localPosition_) return;
    localPosition_ = p;
    Changed();
}

void Transform::SetLocalRotation(float degrees) {
    if (degrees == localRotation_) return;
    localRotation_ = degrees;
    Changed();
}

void Transform::SetLocalScale(Vec2 s) {
    if (s == localScale_) return;
    localScale_ = s;
    Changed();
}

// With scale 2, rotation 90 and position (5, 5), local (1, 0) becomes (2, 0), then (0, 2), then
// (5, 7) in the parent's space.
Vec2 Transform::TransformPoint(Vec2 local) const {
    Vec2 p =
        localPosition_ + RotateVector({local.x * localScale_.x, local.y * localScale_.y}, localRotation_);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// The parent's inverse comes first, which brings the point into the space localPosition_ is given
// in. Without a parent, (5, 7) from the example above goes back through (0, 2) and (2, 0) to (1,
// 0).
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    Vec2 q = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec2 d = RotateVector(q - localPosition_, -localRotation_);
    return {SafeDiv(d.x, localScale_.x), SafeDiv(d.y, localScale_.y)};
}

// Applies rotation only: scale and mirroring are left out and the length is kept.
Vec2 Transform::TransformDirection(Vec2 local) const {
    return RotateVector(local, rotation());
}

Vec2 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec2 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

// Angles add up without wrapping: 350 under a parent at 20 reads 370.
float Transform::rotation() const {
    return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

// Multiplies per axis and ignores rotation, so it is only approximate when a rotated child sits
// under a parent with unequal scales.
Vec2 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vec2 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y};
}

Vec2 Transform::right() const {
    return RotateVector({1, 0}, rotation());
}
Vec2 Transform::up() const {
    return RotateVector({0, 1}, rotation());
}

// Leaves the local values alone and sends no notice; SetParent does that once the new link is in
// place.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Refuse cycles: an object cannot become a child of its own descendant.
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return;
    // World values and the active state depend on the old chain, so they are read before the link
    // is cut.
    const Vec2 worldPos = position();
    const float worldRot = rotation();
    const Vec2 worldScale = lossyScale();
    const bool wasActive = owner_.activeInHierarchy();
    DetachFromParent();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
    }
    if (worldPositionStays) {
        // The fields are written directly so that one Changed() below covers all three. World
        // scale 4 under a parent of scale 2 becomes local scale 2.
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? worldRot - parent_->rotation() : worldRot;
        Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        localScale_ = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y)};
    }
    Changed();
    owner_.HierarchyActivationChanged(wasActive);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// An empty path gives this transform. At each level the first child with the name is taken and
// there is no going back: if two children are called Body, Hand is looked for only under the
// first.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_.name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// A transform counts as a child of itself here; SetSiblingIndex has no part in this.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// A root reports 0, whatever its place among the roots.
size_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace ms
