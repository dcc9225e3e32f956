#pragma once
// A named group of actions and their bindings ("PlayerControl"), enabled and disabled as one.
// Maps start disabled. Owned by their asset; pointers to a map, its actions and its bindings
// stay valid as long as the asset (nothing is added or removed after loading).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputAction.h"

namespace ms {

class InputActionAsset;
class InputDevices;

class InputActionMap {
  public:
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionAsset& asset() const { return *asset_; }

    void Enable() { enabled_ = true; }
    // Cancels every action in progress (handlers are called from inside this call).
    void Disable();
    bool enabled() const { return enabled_; }

    // By name (case ignored) or id; null when there is none.
    InputAction* FindAction(std::string_view nameOrId) const;
    int actionCount() const { return static_cast<int>(actions_.size()); }
    InputAction& action(int index) const { return *actions_[static_cast<size_t>(index)]; }
    int bindingCount() const { return static_cast<int>(bindings_.size()); }
    const InputBinding& binding(int index) const { return bindings_[static_cast<size_t>(index)]; }

  private:
    friend class InputActionAsset;
    friend class InputAction;

    InputActionMap(InputActionAsset& asset, std::string name, std::string id)
        : asset_(&asset), name_(std::move(name)), id_(std::move(id)) {}

    InputAction& AddAction(std::string name, std::string id, InputAction::Type type);
    void AddBinding(InputAction& action, ControlPath path, std::string id);
    void SetBindingPath(const InputAction& action, int actionBindingIndex, const ControlPath& path);
    // Samples every binding and reports phases in binding order. Safe against handlers that
    // disable or enable this or another map, or subscribe and unsubscribe.
    void Update(const InputDevices& devices);

    InputActionAsset* asset_;
    std::string name_;
    std::string id_;
    bool enabled_ = false;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::vector<InputBinding> bindings_;
};

}  // namespace ms
