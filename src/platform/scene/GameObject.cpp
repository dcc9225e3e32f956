/*
 * Keeps a scene object's activation, components and movement notices in step with its transform
 * tree. An object counts as active only when it and all its ancestors have their own flag set, so
 * activation and movement changes are passed down through the children. Both ways of adding a
 * component end in Attach, which sets the owner before the scene registers the component and its
 * state is refreshed.
 */
#include "platform/scene/GameObject.h"

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace ms {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    // Clamped so that the layer fits a 32-bit LayerMask: -3 becomes 0 and 40 becomes 31.
    layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the flag changes. Under an inactive parent it is false both before and
    // after, so no component is refreshed.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    HierarchyActivationChanged(was);
}

void GameObject::HierarchyActivationChanged(bool wasActive) {
    if (wasActive == activeInHierarchy()) return;
    RefreshComponentsRecursive();
}

void GameObject::RefreshComponentsRecursive() {
    // A hook may add components or children; index loops see them, and they refresh
    // themselves when attached anyway.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshOn();
    for (size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().RefreshComponentsRecursive();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    scene_->Register(c);
    c.RefreshOn();
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("cannot add component '" + type.name + "' to '" + name_ + "': it is abstract");
        return nullptr;
    }
    auto c = type.create();
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

int GameObject::SendMessage(std::string_view method, const MethodArg& arg) {
    int called = 0;
    // Indexing survives a called method that attaches a component and makes the vector reallocate.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->pendingDestroy_) continue;
        if (c->CallMethod(method, arg)) ++called;
    }
    return called;
}

void GameObject::NotifyMoved() {
    scene_->MarkMoved(*this);
    for (Transform* child : transform_.children()) child->gameObject().NotifyMoved();
}

}  // namespace ms
