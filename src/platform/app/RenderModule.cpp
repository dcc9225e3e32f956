/*
 * Builds two draw lists per frame, one for the world and one for the canvas, then flushes them
 * through the graphics device. Building and rasterising are separate halves of Render: the first
 * runs on every frame, the second is skipped for headless frames that are not the screenshot. The
 * device owns the renderer that the image and font caches are built on, so it is created before
 * them and destroyed after them.
 */
#include "platform/app/RenderModule.h"

#include "platform/app/LaunchOptions.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Camera2D.h"
#include "platform/render/FontCache.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/ImageCache.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ScreenEffect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/UISystem.h"

namespace ms {

// The caches must ask device_ for the renderer, not the parameter, which is null after the move.
// This works because device_ is declared before them in the class, and members are initialised in
// that order.
RenderModule::RenderModule(std::unique_ptr<GraphicsDevice> device, const LaunchOptions& options)
    : device_(std::move(device)),
      headless_(options.headless),
      physicsDebug_(options.physicsDebug),
      images_(std::make_unique<ImageCache>(device_->Renderer())),
      fonts_(std::make_unique<FontCache>(device_->Renderer())),
      worldList_(DrawSpace::World),
      canvasList_(DrawSpace::Canvas),
      screenshot_(options.screenshot),
      screenshotFrame_(options.screenshotFrame),
      lastFrame_(options.frames) {
    worldList_.SetScaledCopies(device_->ScaledCopies());
    canvasList_.SetScaledCopies(device_->ScaledCopies());
}

RenderModule::~RenderModule() {
    images_.reset();  // textures before the renderer
    fonts_.reset();
    device_.reset();
}

void RenderModule::Render(Engine& engine) {
    Camera2D camera;
    // This colour and the default camera stand when there is no active scene or the scene has no
    // main camera, so such a frame is still cleared and drawn.
    Color clear = Color::FromRGBA8(0x1b, 0x2a, 0x4a);
    worldList_.Clear();
    canvasList_.Clear();
    if (engine.scenes().hasActive()) {
        Scene& scene = engine.scene();
        if (Camera* main = Camera::main(scene)) {
            camera.position = main->transform().position();
            camera.orthographicSize = main->orthographicSize;
            clear = main->backgroundColor;
        }
        if (physicsDebug_) DrawColliders(scene);
        if (RenderWorld* rw = scene.FindService<RenderWorld>()) {
            // Drawables get the view along with the camera. The flush below works it out again
            // from the same camera, which must not change in between or positions computed from
            // the view would no longer fit.
            const ViewTransform view = device_->WorldView(camera);
            RenderContext context{worldList_, *images_, camera, view, device_->Renderer()};
            for (WorldDrawable* d : rw->world()) d->Draw(context);
            for (CanvasDrawable* d : rw->canvas()) d->DrawCanvas(canvasList_, *images_, *fonts_);
        }
    }
    fonts_->NewFrame();
    // Outside the scene test, so debug text is taken and drawn even when no scene is active.
    for (const DebugOverlay::Line& l : DebugOverlay::Take()) {
        TextStyle style;
        style.size = l.size;
        fonts_->DrawText(canvasList_, l.text, style, {l.position.x, l.position.y, 1000, 100}, {1 << 20, 0});
    }
    // Rebuilt each frame from the effects now in the render world, so one that has gone leaves no
    // pass behind.
    passes_.clear();
    if (engine.scenes().hasActive())
        if (RenderWorld* rw = engine.scene().FindService<RenderWorld>())
            for (ScreenEffect* e : rw->effects()) passes_.push_back(e->Settings());
    const int frame = Time::frameCount();
    // With --screenshot-frame 30 and --frames 100 the shot is frame 30; without the first option
    // it is frame 100. LaunchProblems refuses a screenshot when neither gives a frame.
    const int wanted = screenshotFrame_ > 0 ? screenshotFrame_ : lastFrame_;
    const bool shoot = !screenshot_.empty() && frame == wanted;
    // Nobody sees a headless frame except in its screenshot, and rasterising with the
    // software renderer is most of a headless frame's cost. The draw lists above are still
    // built every frame, so what the scene does while drawing stays the same either way.
    if (headless_ && !shoot) return;
    // The world goes out before EndWorld and the canvas after it, which puts the interface over
    // the scene.
    device_->BeginFrame(clear, passes_);
    worldList_.Flush(device_->Renderer(), device_->WorldView(camera));
    device_->EndWorld();
    canvasList_.Flush(device_->Renderer(), GraphicsDevice::CanvasView());
    // Saved before Present, because a renderer need not keep the picture once it has been
    // presented. A failure is only remembered, and the run goes on.
    if (shoot) {
        if (device_->SaveScreenshot(screenshot_)) {
            Log::Info("screenshot written to '" + screenshot_ + "'");
        } else {
            Log::Error("could not write the screenshot '" + screenshot_ + "'");
            screenshotFailed_ = true;
        }
    }
    device_->Present();
}

// Collider outlines over the world: green static, blue kinematic, orange dynamic,
// dashed look (thinner, translucent) for triggers.
void RenderModule::DrawColliders(Scene& scene) {
    PhysicsDebugDraw::Collect(scene, segments_);
    for (const auto& s : segments_) {
        Color c = s.body == PhysicsDebugDraw::Body::Static      ? Color(0.3f, 1, 0.4f)
                  : s.body == PhysicsDebugDraw::Body::Kinematic ? Color(0.4f, 0.7f, 1)
                                                                : Color(1, 0.6f, 0.2f);
        if (s.trigger) c.a = 0.6f;
        const Vec2 pts[2] = {s.a, s.b};
        worldList_.DrawLineStrip(pts, s.trigger ? 0.03f : 0.05f, c, {1 << 20, 0});
    }
}

}  // namespace ms
