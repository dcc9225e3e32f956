/*
 * Switches a component on and off and passes its routine and timed-call requests to the scene.
 * SetEnabled changes only the flag; RefreshOn compares flag, object state and pending destruction
 * with on_ and runs the hooks on a change. Most of the rest goes through owner_, so it needs a
 * component already attached to an object.
 */
#include "platform/scene/Component.h"

#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

const TypeInfo& Component::StaticType() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = "Component";
        return t;
    }();
    return info;
}

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}
const std::string& Component::name() const {
    return owner_->name();
}

std::string Component::LogPrefix() const {
    return GetType().name + " on '" + name() + "'";
}

bool Component::isActiveAndEnabled() const {
    return on_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshOn();
}

void Component::RefreshOn() {
    // During a batch nothing switches, so RefreshOn has to be called again once the batch is over.
    if (!owner_ || owner_->scene_->batchDepth_ > 0) return;
    const bool objectActive = owner_->activeInHierarchy() && !pendingDestroy_;
    if (objectActive && !awoken_) {
        // Set before the hook, so a RefreshOn caused from within Awake does not run it twice.
        // Awake does not depend on enabled_, only on the object being active.
        awoken_ = true;
        Awake();
    }
    // The flags are read after Awake: if it calls SetEnabled(false), OnEnable does not run.
    const bool shouldBeOn = objectActive && enabled_ && !pendingDestroy_;
    if (shouldBeOn == on_) return;
    // Set before the hooks, so StartRoutine works inside OnEnable and is refused inside OnDisable.
    on_ = shouldBeOn;
    if (on_) {
        OnEnable();
    } else {
        owner_->scene_->routines_.StopAll(*this);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!on_) {
        Log::Warning("StartRoutine on an inactive component of '" + name() + "' was ignored");
        // The routine parameter still owns the frame and frees it on return.
        return {};
    }
    return owner_->scene_->routines_.Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    // Ids are not reused, so a handle to a routine that has already ended matches nothing.
    owner_->scene_->routines_.Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() {
    owner_->scene_->routines_.StopAll(*this);
}

void Component::Invoke(std::string_view method, float delay) {
    // A rate of 0 means no repeat, so InvokeRepeating with rate 0 does the same as this.
    owner_->scene_->ScheduleCall(*this, method, delay, 0);
}

void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
    owner_->scene_->ScheduleCall(*this, method, delay, rate);
}

void Component::CancelInvoke() {
    // The empty name stands for every method.
    owner_->scene_->CancelCalls(*this, "");
}
void Component::CancelInvoke(std::string_view method) {
    owner_->scene_->CancelCalls(*this, method);
}
bool Component::IsInvoking(std::string_view method) const {
    return owner_->scene_->HasScheduledCall(*this, method);
}

bool Component::CallMethod(std::string_view method, const MethodArg& arg) {
    // GetType is virtual, so the lookup uses the concrete class's table.
    const MethodInfo* m = GetType().FindMethod(method);
    if (!m) return false;
    m->call(*this, arg);
    return true;
}

}  // namespace ms
