#pragma once
// Position, rotation (degrees about z, counter-clockwise) and scale of a scene object,
// local to its parent. A negative x scale mirrors the object and everything below it.
// World values are derived from the parent chain on each read, so they are always
// current; writes tell the scene which objects moved (physics re-reads only those).
#include <string_view>
#include <vector>

#include "platform/math/Vec2.h"

namespace ms {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec2 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 p);
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec2 localScale() const { return localScale_; }
    void SetLocalScale(Vec2 s);

    Vec2 position() const;
    void SetPosition(Vec2 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;
    void Translate(Vec2 worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

    // Unit vectors of the object's local axes in world space.
    Vec2 right() const;
    Vec2 up() const;

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 TransformDirection(Vec2 local) const;

    Transform* parent() const { return parent_; }
    // Keeps the world pose when `worldPositionStays` (as moving an object under another
    // in the editor does); otherwise keeps the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a descendant by a path of names separated by '/', e.g. "Body/Hand".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    size_t GetSiblingIndex() const;

  private:
    friend class GameObject;
    friend class Scene;
    void Changed();
    void DetachFromParent();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec2 localPosition_{};
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
};

}  // namespace ms
