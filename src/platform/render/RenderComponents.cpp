// The scene-facing render components: sprites, the camera and the draw registry.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Camera2D.h"
#include "platform/render/DrawList.h"
#include "platform/render/ImageCache.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

// Connects scene components to drawing: sprite references are read from JSON, sorting layer names
// become indices, and sprite renderers join the scene's RenderWorld while enabled. Drawing a
// SpriteRenderer resolves its path, fetches the picture from the context's ImageCache and passes
// it with a SpriteDraw to the world list. Layer names live in one list shared by the whole
// program, and a name's position there is its sort index. Camera picks the scene's main view and
// converts points through a temporary Camera2D.
MS_ENUM_NAMES(ms::BlendMode, "Alpha", "Additive", "Multiply", "Opaque")

namespace ms {

// Null resets the value; a bare string sets only the path, leaving pivot, pixelsPerUnit and scale
// as they were. Any other form without a string "path" returns false with `v` untouched.
bool FieldCodec<SpriteAsset>::Load(const json& j, SpriteAsset& v, LoadContext& ctx) {
    if (j.is_null()) {
        v = {};
        return true;
    }
    if (j.is_string()) {
        v.path = j.get<std::string>();
        return true;
    }
    if (!j.is_object() || !j.contains("path") || !j["path"].is_string()) return false;
    v.path = j["path"].get<std::string>();
    // A bad pivot is reported but the load still succeeds. A pixelsPerUnit or scale that is not a
    // number is passed over without a message.
    if (j.contains("pivot") && !FieldCodec<Vec2>::Load(j["pivot"], v.pivot, ctx))
        ctx.Error("'pivot' should be [x, y]");
    if (j.contains("pixelsPerUnit") && j["pixelsPerUnit"].is_number())
        v.pixelsPerUnit = j["pixelsPerUnit"].get<float>();
    if (j.contains("scale") && j["scale"].is_number()) v.scale = j["scale"].get<float>();
    return true;
}

void FieldCodec<SpriteAsset>::Save(const SpriteAsset& v, json& out, SaveContext&) {
    // With no path, `out` is left exactly as the caller passed it.
    if (v.path.empty()) return;
    out = json{{"path", v.path},
               {"pivot", {v.pivot.x, v.pivot.y}},
               {"pixelsPerUnit", v.pixelsPerUnit},
               {"scale", v.scale}};
}

namespace {
// Built on the first call, so the list exists whichever static initialiser asks for it first.
std::vector<std::string>& SortingNames() {
    static std::vector<std::string> names{"Background", "Default", "Foreground", "Effects", "UI"};
    return names;
}
}  // namespace

// Unknown names fall back to "Default", then to 0 if that is absent too. With the built-in list
// "Effects" gives 3 and a misspelt name gives 1.
int SortingLayers::IndexOf(std::string_view name) {
    auto& n = SortingNames();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == "Default") return static_cast<int>(i);
    return 0;
}

// Replaces the whole list, which can change the index of existing names. Renderers look their name
// up at each draw, so they follow without being told.
void SortingLayers::Set(std::vector<std::string> names) {
    SortingNames() = std::move(names);
}

// Removes each occurrence and keeps the order of the rest; a pointer that is not listed changes
// nothing.
void RenderWorld::Remove(WorldDrawable* d) {
    world_.erase(std::remove(world_.begin(), world_.end(), d), world_.end());
}
void RenderWorld::Remove(CanvasDrawable* d) {
    canvas_.erase(std::remove(canvas_.begin(), canvas_.end(), d), canvas_.end());
}

// Sprite renderer -------------------------------------------------------------------------

MS_REGISTER_COMPONENT(SpriteRenderer)

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("blend", &SpriteRenderer::blend)
        .Field("materialTint", &SpriteRenderer::materialTint);
}

int SpriteRenderer::sortingLayer() const {
    return SortingLayers::IndexOf(sortingLayerName);
}

// OnDisable must undo this with the same cast, because Remove finds the entry by comparing
// WorldDrawable pointers.
void SpriteRenderer::OnEnable() {
    scene().Service<RenderWorld>().Add(static_cast<WorldDrawable*>(this));
}
void SpriteRenderer::OnDisable() {
    scene().Service<RenderWorld>().Remove(static_cast<WorldDrawable*>(this));
}

void SpriteRenderer::Draw(RenderContext& context) {
    if (sprite.empty()) return;
    ImageCache& images = context.images;
    // SVGs are rasterised at the size they are drawn: their own size times the asset's
    // scale (the camera keeps 64 px per unit at 720 p, the size the art is drawn for).
    Sprite s = images.Get(Paths::ResolveCached(sprite.path));
    if (sprite.scale != 1.f && s.IsValid() && !s.placeholder)
        s = images.Get(Paths::ResolveCached(sprite.path), static_cast<int>(s.w * sprite.scale + 0.5f),
                       static_cast<int>(s.h * sprite.scale + 0.5f));
    if (!s.IsValid()) return;
    // For an SVG the extra raster pixels are cancelled by the higher density: 64 px at 100 per
    // unit and 128 px at 200 per unit both span 0.64 units. Scale therefore changes sharpness, not
    // size in the world.
    s = s.WithPivot(sprite.pivot).WithPixelsPerUnit(sprite.pixelsPerUnit * sprite.scale);
    SpriteDraw d;
    const Transform& t = transform();
    d.position = t.position();
    d.rotation = t.rotation();
    d.scale = t.lossyScale();
    d.flipX = flipX;
    d.flipY = flipY;
    d.tint = color * materialTint;
    d.blend = blend;
    d.key = {sortingLayer(), sortingOrder};
    context.world.DrawSprite(s, d);
}

// Camera ----------------------------------------------------------------------------------

MS_REGISTER_COMPONENT(Camera)

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize).Field("backgroundColor", &Camera::backgroundColor);
}

// The first active camera tagged "MainCamera" wins, otherwise the first active one in object
// order; null when there is none, so callers must check.
Camera* Camera::main(Scene& scene) {
    // Asked every frame by the renderer: a scan in place, with no list of the cameras.
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    for (GameObject* o : scene.objects()) {
        if (o->IsBeingDestroyed() || !o->activeInHierarchy()) continue;
        o->ForEachComponent<Camera>([&](Camera& c) {
            // Returning here ends only the visit to this component, not the iteration, so the test
            // on `tagged` keeps a second tagged camera from replacing the first.
            if (tagged || !c.isActiveAndEnabled()) return;
            if (c.gameObject().CompareTag("MainCamera")) tagged = &c;
            if (!first) first = &c;
        });
        if (tagged) return tagged;
    }
    return first;
}

// Only position and size are carried over; the transform's rotation and scale do not affect the
// conversions.
static Camera2D ToCamera2D(const Camera& c) {
    Camera2D cam;
    cam.position = c.transform().position();
    cam.orthographicSize = c.orthographicSize;
    return cam;
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    return ToCamera2D(*this).WorldToScreen(world);
}
Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return ToCamera2D(*this).ScreenToWorld(screen);
}
// orthographicSize is half the view's height; the width follows from the canvas shape. A size of
// 4.5 gives {8, 4.5} on a 1280x720 canvas.
Vec2 Camera::HalfExtents() const {
    return {orthographicSize * static_cast<float>(kCanvasWidth) / kCanvasHeight, orthographicSize};
}
// The fixed canvas size, not the window's, so layout based on it does not change when the window
// is resized.
Vec2 Camera::ScreenSize() {
    return {static_cast<float>(kCanvasWidth), static_cast<float>(kCanvasHeight)};
}

}  // namespace ms
