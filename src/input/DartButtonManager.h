#pragma once
// The menu buttons that play a dart hitting them before they act share one manager: it
// lets one dart effect run at a time and tells the waiting buttons, through ActionButton,
// when the effect is over (the effect raises it as it goes).
//
// The effect is a UI element: it is made under the manager's object (a full-screen
// element of the canvas, so the dart flies over the menu) where the pointer last pressed
// or released, which is where the click was.
#include <functional>
#include <vector>

#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ms {

// Subscribers of the dart effect's end. A subscriber belongs to a component and is skipped
// once that component is gone or being destroyed (a scene closing turns everything off, the
// effect included: nothing is called then).
class DartActionButtonEvent {
  public:
    using OnActionButton = std::function<void()>;

    int Add(Handle<Component> owner, OnActionButton call);
    void Remove(int id);
    void Raise();
    void Clear() { subscribers_.clear(); }
    size_t size() const { return subscribers_.size(); }

  private:
    struct Subscriber {
        int id;
        Handle<Component> owner;
        OnActionButton call;
    };
    std::vector<Subscriber> subscribers_;
    int nextId_ = 1;
};

class DartButtonManager : public Component {
    MS_COMPONENT(DartButtonManager, Component)
  public:
    using OnActionButton = DartActionButtonEvent::OnActionButton;

    static inline Handle<DartButtonManager> Instance;
    static inline DartActionButtonEvent ActionButton;

    PrefabRef dartUiFx;  // the dart effect (a DartChooseUiFx)

    // False while an effect runs; otherwise the effect starts under the pointer.
    bool SpawnDartFX();
    // The effect is over: a new one may start, and the waiting buttons act.
    void CallButtonAction();
    bool isWorking() const { return isWorking_; }

    // Makes a copy of the UI template `fx` under `parent`, centred on canvas point `at`;
    // null (with a warning naming `who`) when the template is not set or is no UI element.
    static GameObject* SpawnUiEffect(const PrefabRef& fx, Transform& parent, Vec2 at, const Component& who);
    // The click of the Button on `button`'s object calls "OnClick" there (a warning when
    // the object has no Button).
    static void WireClick(Component& button);

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<DartButtonManager>& t);

  private:
    bool isWorking_ = false;
};

}  // namespace ms
