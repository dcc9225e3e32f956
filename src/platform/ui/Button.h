#pragma once
// A pressable element. Its click (and press and release) calls are wired in data: each
// names a target object, an operation and an optional argument, called by name on every
// component of the target that has the operation. A button shows its state by tinting its
// target graphic (normal, pressed, disabled), or by swapping to `pressedSprite`.
#include <string>
#include <vector>

#include "platform/render/SpriteAsset.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/PointerEvents.h"

namespace ms {

class Image;

struct UICall {
    Handle<GameObject> target;
    std::string method;
    MethodArg arg;
    void Run() const;
};

template <>
struct FieldCodec<UICall> {
    static constexpr const char* name =
        "call {\"target\": {\"ref\": path}, \"method\": name, \"arg\": value}";
    static bool Load(const json& j, UICall& v, LoadContext& ctx);
    static void Save(const UICall& v, json& out, SaveContext& ctx);
};

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
    MS_COMPONENT(Button, Component)
  public:
    bool interactable = true;
    std::vector<UICall> onClick;
    std::vector<UICall> onPress;
    std::vector<UICall> onRelease;
    Handle<Image> targetGraphic;  // default: the Image on this object
    Color normalColor = Color::White();
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
    Color disabledColor = Color(0.6f, 0.6f, 0.6f, 0.5f);
    SpriteAsset pressedSprite;

    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }
    int clickCount() const { return clicks_; }
    // Whether the button and every group above it let it be used.
    bool IsInteractable() const;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    // Clicks the button as a tap would (used by keyboard shortcuts of menus).
    void Click();
    static void Reflect(TypeBuilder<Button>& t);

  private:
    bool pressed_ = false;
    bool hovered_ = false;
    int clicks_ = 0;
    SpriteAsset normalSprite_;
};

}  // namespace ms
