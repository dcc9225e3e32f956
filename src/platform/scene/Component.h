#pragma once
// A behaviour on a scene object. The scene calls the hooks below in the frame order that
// docs/architecture.md lists; a component is "on" while it is enabled and its object is
// active in the hierarchy, and only an "on" component gets updates and contacts.
//
// Each concrete class starts with MS_COMPONENT(Class, Base) and is registered in its .cpp
// with MS_REGISTER_COMPONENT(Class) (see platform/scene/Reflect.h), which also declares
// its fields and its operations callable by name.
#include <string>
#include <string_view>

#include "platform/routine/Routine.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Object.h"
#include "platform/scene/TypeInfo.h"

namespace ms {

class GameObject;
class Transform;
class Scene;
template <class C>
class TypeBuilder;
class Collider2D;
struct Collision2D;

#define MS_COMPONENT(Class, BaseClass)               \
  public:                                            \
    using Super = BaseClass;                         \
    using ComponentClass = Class;                    \
    static const ::ms::TypeInfo& StaticType();       \
    const ::ms::TypeInfo& GetType() const override { \
        return StaticType();                         \
    }                                                \
                                                     \
  private:

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;
    // "<Class> on '<object name>'", the start of this component's log lines.
    std::string LogPrefix() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Timed routines (see platform/routine/Routine.h); stopped when this component turns off.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Calls of an own operation by name (from the class's operation table), in scaled
    // time: once after `delay`, or repeatedly every `rate` seconds. They go on while the
    // object is inactive and end when it is destroyed or on CancelInvoke.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    // Calls an operation of this component by name; false when it has none of that name.
    bool CallMethod(std::string_view method, const MethodArg& arg = {});

    // Lifecycle hooks, in the order they come.
    virtual void Awake() {}        // when created (before any first frame)
    virtual void OnEnable() {}     // becomes active
    virtual void Start() {}        // on its first frame, before its first Update
    virtual void Update() {}       // every frame
    virtual void LateUpdate() {}   // every frame after all updates
    virtual void FixedUpdate() {}  // every fixed physics step, before the step
    virtual void OnDisable() {}    // becomes inactive
    virtual void OnDestroy() {}    // just before it is freed

    // Contacts, delivered after the physics step to every component of both objects.
    // The arguments are transient: copy what you need.
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerStay2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionStay2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}

    bool IsBeingDestroyed() const { return pendingDestroy_; }
    bool HasStarted() const { return started_; }

  private:
    friend class GameObject;
    friend class Scene;
    // Turns the component on or off to match its object and flag; runs the hooks.
    void RefreshOn();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool on_ = false;
    bool pendingDestroy_ = false;
};

}  // namespace ms

// Components are always used with their objects; GameObject.h defines the templates above.
#include "platform/scene/GameObject.h"
