// The UI toolkit's elements: images, text, groups, buttons, bars, canvases, and the
// pointer routing of UISystem.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontCache.h"
#include "platform/render/ImageCache.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

MS_ENUM_NAMES(ms::ImageType, "Simple", "Sliced", "FilledRadial", "FilledHorizontal")
MS_ENUM_NAMES(ms::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")

namespace ms {

// Graphic -------------------------------------------------------------------------------

MS_REGISTER_COMPONENT(Graphic)
void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

// Image ---------------------------------------------------------------------------------

MS_REGISTER_COMPONENT(Image)
void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillAmount", &Image::fillAmount)
        .Field("sliceBorder", &Image::sliceBorder)
        .Field("preserveAspect", &Image::preserveAspect);
}

void Image::DrawUI(DrawList& list, ImageCache& images, FontCache&, const DrawRect& rect, float alpha,
                   SortKey key) {
    Color tint = color;
    // Works on a copy, so group fading never builds up in the stored colour. A fully transparent
    // image returns before any image lookup.
    tint.a *= alpha;
    if (tint.a <= 0.f) return;
    if (sprite.empty()) {
        // Without a sprite only the horizontal fill honours fillAmount; the other types paint the
        // whole rectangle.
        if (type == ImageType::FilledHorizontal) {
            list.FillRect({rect.x, rect.y, rect.w * std::clamp(fillAmount, 0.f, 1.f), rect.h}, tint, key);
        } else {
            list.FillRect(rect, tint, key);
        }
        return;
    }
    // SVGs rasterise at the size they are shown (sliced panels at their own size).
    Sprite s = type == ImageType::Sliced
                   ? images.Get(Paths::ResolveCached(sprite.path))
                   : images.Get(Paths::ResolveCached(sprite.path), static_cast<int>(rect.w + 0.5f),
                                static_cast<int>(rect.h + 0.5f));
    if (!s.IsValid()) return;
    DrawRect r = rect;
    if (preserveAspect && s.h > 0 && s.w > 0) {
        // The smaller ratio makes the whole picture fit, and the rest is split evenly on both
        // sides. A 100x50 sprite in a 200x200 rectangle gets k = 2, so it is drawn 200x100, 50
        // pixels below the top.
        const float k = std::min(rect.w / s.w, rect.h / s.h);
        r = {rect.x + (rect.w - s.w * k) / 2, rect.y + (rect.h - s.h * k) / 2, s.w * k, s.h * k};
    }
    switch (type) {
        case ImageType::Simple:
            list.DrawSpriteRect(s, r, tint, key);
            break;
        case ImageType::FilledHorizontal: {
            const float f = std::clamp(fillAmount, 0.f, 1.f);
            if (f <= 0) break;
            // Source and target are cut by the same fraction, so the picture is uncovered rather
            // than squeezed. The cast rounds down, and the minimum of one column keeps a tiny fill
            // from asking for an empty sub-sprite.
            Sprite part = s.Sub(0, 0, std::max(1, static_cast<int>(s.w * f)), s.h);
            list.DrawSpriteRect(part, {r.x, r.y, r.w * f, r.h}, tint, key);
            break;
        }
        case ImageType::FilledRadial: {
            SpriteDraw d;
            // The fill is placed by its centre, which is why the sprite is given a centred pivot
            // below. Scale is target size over source size: a 64 pixel sprite in a 128 pixel
            // rectangle gets 2.
            d.position = {r.x + r.w / 2, r.y + r.h / 2};
            d.scale = {r.w / s.w, r.h / s.h};
            d.tint = tint;
            d.key = key;
            list.DrawRadialFill(s.WithPivot({0.5f, 0.5f}).WithPixelsPerUnit(1.f), d,
                                std::clamp(fillAmount, 0.f, 1.f));
            break;
        }
        case ImageType::Sliced: {
            // Insets missing from a short list count as 0, so scene data may give fewer than four.
            const float l = sliceBorder.size() > 0 ? sliceBorder[0] : 0,
                        tp = sliceBorder.size() > 1 ? sliceBorder[1] : 0;
            const float rt = sliceBorder.size() > 2 ? sliceBorder[2] : 0,
                        b = sliceBorder.size() > 3 ? sliceBorder[3] : 0;
            // Four cuts per axis bound three columns and three rows, in the source here and on the
            // canvas below. A 64 pixel wide sprite with insets of 16 is cut at 0, 16, 48, 64; in a
            // 200 pixel wide rectangle at x 0 the cuts are 0, 16, 184, 200. The corners keep their
            // size while the 32 pixel middle stretches to 168.
            const int sx[4] = {0, static_cast<int>(l), s.w - static_cast<int>(rt), s.w};
            const int sy[4] = {0, static_cast<int>(tp), s.h - static_cast<int>(b), s.h};
            const float dx[4] = {r.x, r.x + l, r.x + r.w - rt, r.x + r.w};
            const float dy[4] = {r.y, r.y + tp, r.y + r.h - b, r.y + r.h};
            for (int yi = 0; yi < 3; ++yi)
                for (int xi = 0; xi < 3; ++xi) {
                    const int w = sx[xi + 1] - sx[xi], h = sy[yi + 1] - sy[yi];
                    const float dw = dx[xi + 1] - dx[xi], dh = dy[yi + 1] - dy[yi];
                    // A zero inset leaves an empty cell. A rectangle narrower than its two insets
                    // gives the middle a negative width (20 - 16 - 16 = -12); that cell is dropped
                    // and the corners overlap.
                    if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0) continue;
                    list.DrawSpriteRect(s.Sub(sx[xi], sy[yi], w, h), {dx[xi], dy[yi], dw, dh}, tint, key);
                }
            break;
        }
    }
}

// Text ----------------------------------------------------------------------------------

MS_REGISTER_COMPONENT(Text)
void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("shadow", &Text::shadow);
}

void Text::DrawUI(DrawList& list, ImageCache&, FontCache& fonts, const DrawRect& rect, float alpha,
                  SortKey key) {
    if (text.empty()) return;
    // Labels are written in Chinese; the table gives what the chosen language shows.
    const std::string_view shown = TextTable::Shown(text);
    TextStyle style;
    style.size = fontSize;
    style.color = color;
    style.color.a *= alpha;
    if (style.color.a <= 0) return;
    // Relies on TextAnchor listing its values in rows of three from the top, each row left to
    // right: the remainder is the column, the quotient the row. MiddleRight is 5, so 5 % 3 = 2
    // means right and 5 / 3 = 1 means middle. Reordering the enum would break this.
    const int a = static_cast<int>(alignment);
    style.align = a % 3 == 0 ? TextAlign::Left : (a % 3 == 1 ? TextAlign::Centre : TextAlign::Right);
    style.valign = a / 3 == 0 ? TextVAlign::Top : (a / 3 == 1 ? TextVAlign::Middle : TextVAlign::Bottom);
    style.wrap = wrap;
    if (shadow) {
        TextStyle s = style;
        // Derived from the label's final alpha, so the shadow fades along with it.
        s.color = Color(0.05f, 0.05f, 0.12f, style.color.a * 0.8f);
        // The offset grows with the font, 2 pixels at size 32, and does not drop below 1.
        const float d = std::max(1.f, fontSize / 16.f);
        fonts.DrawText(list, shown, s, {rect.x + d, rect.y + d, rect.w, rect.h}, key);
    }
    fonts.DrawText(list, shown, style, rect, key);
}

// CanvasGroup ---------------------------------------------------------------------------

MS_REGISTER_COMPONENT(CanvasGroup)
void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

// Button --------------------------------------------------------------------------------

void UICall::Run() const {
    // The handle is resolved at each run, so a target destroyed since loading ends in a warning
    // instead of a call.
    GameObject* t = target.Get();
    if (!t) {
        Log::Warning("a UI call to '" + method + "' has no target (destroyed or not set)");
        return;
    }
    if (t->SendMessage(method, arg) == 0)
        Log::Warning("UI call: '" + t->name() + "' has no operation '" + method + "'");
}

bool FieldCodec<UICall>::Load(const json& j, UICall& v, LoadContext& ctx) {
    // Only the method name is required, and a refusal here leaves v untouched. Faults in the
    // target or argument are reported further down, but the call is still kept.
    if (!j.is_object() || !j.contains("method") || !j["method"].is_string()) return false;
    v.method = j["method"].get<std::string>();
    if (j.contains("target") && !FieldCodec<Handle<GameObject>>::Load(j["target"], v.target, ctx))
        ctx.Error("'target' should be {\"ref\": path}");
    // Cleared first so that an argument already in v does not survive when the data has none.
    v.arg = {};
    if (j.contains("arg")) {
        const json& a = j["arg"];
        // The integer test must come before is_number, which is true for integers too: 3 loads as
        // an int, 3.0 as a float.
        if (a.is_boolean())
            v.arg = a.get<bool>();
        else if (a.is_number_integer())
            v.arg = a.get<int>();
        else if (a.is_number())
            v.arg = a.get<float>();
        else if (a.is_string())
            v.arg = a.get<std::string>();
        else
            ctx.Error("'arg' should be a bool, number or string");
    }
    return true;
}

void FieldCodec<UICall>::Save(const UICall& v, json& out, SaveContext& ctx) {
    json j{{"method", v.method}, {"target", SaveValue(v.target, ctx)}};
    std::visit(
        [&](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            // monostate stands for no argument. Its key is left out, and Load then gives an empty
            // argument again.
            if constexpr (!std::is_same_v<A, std::monostate>) j["arg"] = a;
        },
        v.arg);
    out = std::move(j);
}

MS_REGISTER_COMPONENT(Button)
void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Field("onPress", &Button::onPress)
        .Field("onRelease", &Button::onRelease)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("pressedSprite", &Button::pressedSprite);
    // Binding Click by name lets a UICall, such as one wired to another button, press this one.
    t.Method("Click", &Button::Click);
}

bool CanvasGroup::AllowsInteraction(const Component& element) {
    if (!element.isActiveAndEnabled()) return false;
    // Asked by every button every frame: walks the components in place rather than
    // collecting them.
    bool allowed = true;
    // The walk starts at the element's own object, so a group beside it counts as well. Disabled
    // groups are ignored. The callback cannot end the visit of one object, but the loop condition
    // stops the climb before the next parent.
    for (const Transform* tr = &element.transform(); tr && allowed; tr = tr->parent())
        tr->gameObject().ForEachComponent<CanvasGroup>([&](const CanvasGroup& g) {
            if (g.isActiveAndEnabled() && !g.interactable) allowed = false;
        });
    return allowed;
}

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(*this);
}

void Button::Start() {
    // A graphic wired in data takes precedence over the Image on this object.
    if (!targetGraphic) targetGraphic = GetComponent<Image>();
    // Remembered once, as the picture to return to after a press. While pressedSprite is set,
    // LateUpdate writes one of the two each frame, so a sprite assigned to the image later is
    // overwritten.
    if (Image* img = targetGraphic.Get()) normalSprite_ = img->sprite;
}

void Button::LateUpdate() {
    Image* img = targetGraphic.Get();
    if (!img) return;
    const bool usable = IsInteractable();
    // Disabled wins over pressed. The colour is written every frame, so a change made directly on
    // the image does not last; change normalColor instead.
    img->color = !usable ? disabledColor : (pressed_ ? pressedColor : normalColor);
    if (!pressedSprite.empty()) img->sprite = pressed_ && usable ? pressedSprite : normalSprite_;
}

void Button::OnDisable() {
    // A disabled button is skipped when the release looks for its handler, so the press would
    // otherwise still be set on re-enabling. The onRelease calls do not run here.
    pressed_ = false;
    hovered_ = false;
}

void Button::OnPointerDown(const PointerEvent&) {
    // A refused press leaves pressed_ false, and OnPointerUp then ignores the release, so
    // onRelease never runs without an accepted press.
    if (!IsInteractable()) return;
    pressed_ = true;
    // Copy: a call may change the list (a panel rebuilding itself).
    auto calls = onPress;
    for (const UICall& c : calls) c.Run();
}

void Button::OnPointerUp(const PointerEvent&) {
    // Tests the press rather than IsInteractable, so a button made unusable while held still gets
    // its release calls. The flag is cleared before they run, and they already see the button as
    // up.
    if (!pressed_) return;
    pressed_ = false;
    auto calls = onRelease;
    for (const UICall& c : calls) c.Run();
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

void Button::Click() {
    // Asked again at the click, because the press or release calls may have made the button
    // unusable.
    if (!IsInteractable()) return;
    ++clicks_;
    // Copied for the same reason as in OnPointerDown.
    auto calls = onClick;
    for (const UICall& c : calls) c.Run();
}

void Button::OnPointerEnter(const PointerEvent&) {
    // Hover is tracked even while the button cannot be used.
    hovered_ = true;
}
void Button::OnPointerExit(const PointerEvent&) {
    hovered_ = false;
}

// ProgressBar ---------------------------------------------------------------------------

MS_REGISTER_COMPONENT(ProgressBar)
void ProgressBar::Reflect(TypeBuilder<ProgressBar>& t) {
    t.Field("value", &ProgressBar::value).Field("fill", &ProgressBar::fill);
    t.Method("SetValue", &ProgressBar::SetValue);
}
void ProgressBar::SetValue(float v) {
    value = std::clamp(v, 0.f, 1.f);
}
void ProgressBar::LateUpdate() {
    // Clamped again because value is a public field that data and code can set without SetValue.
    if (Image* f = fill.Get()) f->fillAmount = std::clamp(value, 0.f, 1.f);
}

// Canvas --------------------------------------------------------------------------------

MS_REGISTER_COMPONENT(Canvas)
void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::OnEnable() {
    // The canvas joins two services: RenderWorld for drawing and UISystem for pointer hits.
    // OnDisable must undo both, since UISystem keeps a plain pointer.
    scene().Service<RenderWorld>().Add(static_cast<CanvasDrawable*>(this));
    scene().Service<UISystem>().AddCanvas(this);
}
void Canvas::OnDisable() {
    scene().Service<RenderWorld>().Remove(static_cast<CanvasDrawable*>(this));
    scene().Service<UISystem>().RemoveCanvas(this);
}

namespace {

// What an element inherits from the groups above it. Walk passes it by value, so a group affects
// its own subtree and not its siblings.
struct WalkState {
    float alpha = 1;
    bool blocks = true;
};

// Visits the active elements under `o` in drawing order with their inherited group state.
template <class F>
void Walk(GameObject& o, const DrawRect& parentRect, WalkState state, F&& visit) {
    // An inactive object ends the walk for its whole subtree.
    if (!o.activeInHierarchy()) return;
    for (CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (!g->isActiveAndEnabled()) continue;
        // Groups on the object itself apply to it too. An alpha of 0.5 inside another 0.5 gives
        // 0.25, and once blocks is false no deeper group can turn it back on.
        state.alpha *= g->alpha;
        state.blocks = state.blocks && g->blocksRaycasts;
    }
    // An object without a RectTransform takes its parent's rectangle and hands it on to its
    // children.
    DrawRect rect = parentRect;
    if (auto* rt = o.GetComponent<RectTransform>()) rect = RectTransform::Layout(*rt, parentRect);
    // Visiting before the children puts a parent beneath them. Both drawing and hit testing depend
    // on this order.
    visit(o, rect, state);
    for (size_t i = 0; i < o.transform().childCount(); ++i)
        Walk(o.transform().GetChild(i)->gameObject(), rect, state, visit);
}

const DrawRect kFullCanvas{0, 0, static_cast<float>(kCanvasWidth), static_cast<float>(kCanvasHeight)};

}  // namespace

void Canvas::DrawCanvas(DrawList& canvas, ImageCache& images, FontCache& fonts) {
    // One counter runs through the whole tree, so each graphic gets a later key than those visited
    // before it, including several on one object.
    int order = 0;
    Walk(gameObject(), kFullCanvas, {}, [&](GameObject& o, const DrawRect& rect, const WalkState& st) {
        // Zero alpha multiplies down the tree, so everything below a fully faded group is skipped
        // as well.
        if (st.alpha <= 0.f) return;
        for (Graphic* g : o.GetComponents<Graphic>())
            if (g->isActiveAndEnabled())
                g->DrawUI(canvas, images, fonts, rect, st.alpha, {1000 + sortingOrder, order++});
    });
}

// UISystem ------------------------------------------------------------------------------

void UISystem::AddCanvas(Canvas* c) {
    canvases_.push_back(c);
}
void UISystem::RemoveCanvas(Canvas* c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
}

GameObject* UISystem::HitTest(Vec2 p) const {
    // Sorts a copy, so the registration order stays intact and decides between canvases of equal
    // sortingOrder: the one added later is on top.
    std::vector<Canvas*> order = canvases_;
    std::stable_sort(order.begin(), order.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    GameObject* hit = nullptr;
    for (Canvas* c : order)
        Walk(c->gameObject(), kFullCanvas, {}, [&](GameObject& o, const DrawRect& r, const WalkState& st) {
            // Only blocking, rectangle and raycastTarget count here. Alpha plays no part, so a
            // transparent target still catches the pointer.
            if (!st.blocks) return;
            // Each object is tested against its own rectangle only, so a child reaching outside
            // its parent can still be hit there.
            if (p.x < r.x || p.x >= r.x + r.w || p.y < r.y || p.y >= r.y + r.h) return;
            for (Graphic* g : o.GetComponents<Graphic>())
                if (g->isActiveAndEnabled() && g->raycastTarget) {
                    hit = &o;  // later in drawing order is on top
                    return;
                }
        });
    return hit;
}

bool UISystem::PointerOverUI(Vec2 p) const {
    return HitTest(p) != nullptr;
}

namespace {
// Climbs from the object and returns the first active component that implements H, so a press on
// an icon inside a button reaches the button. A null object, or a chain without a handler, gives
// null.
template <class H>
H* HandlerFor(GameObject* o) {
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (c->isActiveAndEnabled())
                if (auto* h = dynamic_cast<H*>(c.get())) return h;
    return nullptr;
}
// Events that find no handler are dropped silently.
template <class H, class F>
void Send(GameObject* o, F&& f) {
    if (H* h = HandlerFor<H>(o)) f(*h);
}
}  // namespace

bool UISystem::isPointerDown(int pointerId) const {
    // Presses that hit nothing are recorded too, so this is also true for a pointer held over
    // empty space.
    for (const auto& [id, h] : pressed_)
        if (id == pointerId) return true;
    return false;
}

bool UISystem::PointerDown(Vec2 p, int pointerId) {
    lastPosition_ = p;
    // Brings hover up to date first, so a press that arrives without a preceding move still enters
    // its element. The hit test comes afterwards and sees whatever the enter handlers changed.
    if (pointerId == 0) PointerMove(p);
    GameObject* hit = HitTest(p);
    bool found = false;
    // Keeps one entry per pointer: a repeated press replaces the object instead of adding a second
    // entry, of which PointerUp would remove only the first.
    for (auto& [id, h] : pressed_)
        if (id == pointerId) {
            h = hit;
            found = true;
        }
    if (!found) pressed_.emplace_back(pointerId, hit);
    PointerEvent e{p, pointerId};
    Send<IPointerDownHandler>(hit, [&](auto& h) { h.OnPointerDown(e); });
    // Tells whether a graphic caught the press, even if no handler took it.
    return hit != nullptr;
}

bool UISystem::PointerUp(Vec2 p, int pointerId) {
    lastPosition_ = p;
    GameObject* hit = HitTest(p);
    PointerEvent e{p, pointerId};
    GameObject* pressed = nullptr;
    for (auto it = pressed_.begin(); it != pressed_.end(); ++it)
        if (it->first == pointerId) {
            // The entry is removed before any handler runs, so isPointerDown is already false for
            // this pointer inside them.
            pressed = it->second.Get();
            pressed_.erase(it);
            break;
        }
    // Goes to where the press began, even if the pointer has since left, so a held button is let
    // go.
    Send<IPointerUpHandler>(pressed, [&](auto& h) { h.OnPointerUp(e); });
    // A click is a release over the handler that took the press.
    if (pressed && hit) {
        // Compares handlers, not objects: pressing a button's icon and releasing over another part
        // of the same button still counts as a click.
        auto* a = HandlerFor<IPointerClickHandler>(pressed);
        auto* b = HandlerFor<IPointerClickHandler>(hit);
        if (a && a == b) a->OnPointerClick(e);
    }
    return hit != nullptr;
}

bool UISystem::PointerMove(Vec2 p, int pointerId) {
    GameObject* hit = HitTest(p);
    for (const auto& [id, pressed] : pressed_)
        if (id == pointerId) {
            PointerEvent e{p, pointerId};
            Send<IDragHandler>(pressed.Get(), [&](auto& h) { h.OnDrag(e); });
            break;
        }
    // Only pointer 0 drives hover; the others just drag and report whether they are over the UI.
    if (pointerId != 0) return hit != nullptr;
    GameObject* old = hovered_.Get();
    if (hit != old) {
        PointerEvent e{p, 0};
        // Exit must come before enter. Moving between two children of one button sends both to
        // that button, and the reverse order would leave it marked as not hovered.
        Send<IPointerExitHandler>(old, [&](auto& h) { h.OnPointerExit(e); });
        Send<IPointerEnterHandler>(hit, [&](auto& h) { h.OnPointerEnter(e); });
        hovered_ = hit;
    }
    return hit != nullptr;
}

// DebugOverlay --------------------------------------------------------------------------

namespace {
std::vector<DebugOverlay::Line>& OverlayLines() {
    static std::vector<DebugOverlay::Line> lines;
    return lines;
}
}  // namespace

void DebugOverlay::Text(Vec2 position, std::string_view text, int size) {
    // Stores its own copy of the text, so the caller's view need not outlive the call.
    OverlayLines().push_back({position, std::string(text), size});
}

std::vector<DebugOverlay::Line> DebugOverlay::Take() {
    // Hands over the collected lines and leaves an empty list, so each line is taken once.
    return std::exchange(OverlayLines(), {});
}

}  // namespace ms
