#pragma once
// A scene object: name, tag, layer, activation, a transform, and the components it owns.
// The scene owns every object; objects are created through Scene and freed at the end of
// the frame in which they were destroyed.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace ms {

class GameObject final : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Takes effect at once: components turning on or off get OnEnable/OnDisable now.
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds a component by its registered type; nullptr for an abstract type.
    Component* AddComponent(const TypeInfo& type);

    // `c` as a T, or nullptr. A component class (its own MS_COMPONENT) is told by the
    // engine's type table, a walk of base pointers; an interface by dynamic_cast. A crowded
    // level asks this thousands of times a frame, and a failed dynamic_cast compares type
    // names as strings.
    template <class T>
    static T* As(Component* c) {
        if constexpr (requires { typename T::ComponentClass; }) {
            if constexpr (std::is_same_v<typename T::ComponentClass, T>)
                return c->GetType().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
            else
                return dynamic_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);
        }
    }

    // The first component of type T (or implementing interface T), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->pendingDestroy_)
                if (T* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->pendingDestroy_)
                if (T* t = As<T>(c.get())) out.push_back(t);
        return out;
    }
    // Calls f(T&) for every component of type T (or implementing T), in order, without
    // building a list; components added by f are not visited.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        const size_t count = components_.size();
        for (size_t i = 0; i < count && i < components_.size(); ++i)
            if (!components_[i]->pendingDestroy_)
                if (T* t = As<T>(components_[i].get())) f(*t);
    }
    // Searches this object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().template GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the operation `method` on every component that has one of that name; a
    // missing receiver is not an error. Returns how many components were called.
    int SendMessage(std::string_view method, const MethodArg& arg = {});

    // Identity of the spawn template this object was copied from (0 for none); stable
    // across runs, so saved progress may store it.
    int templateIdentity() const { return templateIdentity_; }
    void SetTemplateIdentity(int id) { templateIdentity_ = id; }

    bool IsBeingDestroyed() const { return pendingDestroy_; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

  private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    void Attach(std::unique_ptr<Component> component);
    void NotifyMoved();
    // After this object's effective activation may have changed (wasActive is the value
    // before): refresh its components and its children.
    void HierarchyActivationChanged(bool wasActive);
    void RefreshComponentsRecursive();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().template CollectInChildren<T>(out, includeInactive);
    }

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int templateIdentity_ = 0;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool dontDestroyOnLoad_ = false;
    bool inMovedList_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace ms
