#pragma once
// The scene's list of things to draw. Renderers add themselves when they turn on and
// leave when they turn off; the render module walks the list once per frame (drawing only
// reads the components). Entries keep their enable order, the last tie-breaker of sorting.
#include <functional>
#include <vector>

#include "platform/scene/Handle.h"
#include "platform/scene/SceneService.h"

struct SDL_Renderer;

namespace ms {

class Scene;
class Component;
class DrawList;
class ImageCache;
class FontCache;
struct Camera2D;

struct ViewTransform;

// What a world drawable gets for one frame. `renderer` is the SDL renderer as an opaque
// pointer, for caches that rasterise once (tile layers); most drawables only add items.
struct RenderContext {
    DrawList& world;
    ImageCache& images;
    const Camera2D& camera;
    const ViewTransform& view;  // the camera's world-to-canvas mapping this frame
    SDL_Renderer* renderer;
};

// Anything drawn in the world pass: sprites, tile layers, lines, particles.
class WorldDrawable {
  public:
    virtual ~WorldDrawable() = default;
    virtual void Draw(RenderContext& context) = 0;
};

// Anything drawn in canvas space over the world (UI, overlays).
class CanvasDrawable {
  public:
    virtual ~CanvasDrawable() = default;
    virtual void DrawCanvas(DrawList& canvas, ImageCache& images, FontCache& fonts) = 0;
};

class ScreenEffect;

class RenderWorld : public SceneService {
  public:
    explicit RenderWorld(Scene& scene) {}
    void Add(WorldDrawable* d) { world_.push_back(d); }
    void Remove(WorldDrawable* d);
    void Add(CanvasDrawable* d) { canvas_.push_back(d); }
    void Remove(CanvasDrawable* d);
    const std::vector<WorldDrawable*>& world() const { return world_; }
    const std::vector<CanvasDrawable*>& canvas() const { return canvas_; }
    void AddEffect(ScreenEffect* e) { effects_.push_back(e); }
    void RemoveEffect(ScreenEffect* e);
    const std::vector<ScreenEffect*>& effects() const { return effects_; }

  private:
    std::vector<WorldDrawable*> world_;
    std::vector<CanvasDrawable*> canvas_;
    std::vector<ScreenEffect*> effects_;
};

}  // namespace ms
