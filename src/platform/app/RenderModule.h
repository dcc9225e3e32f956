#pragma once
// Step 7 of the frame: composes the world and the canvas lists of the active scene (and
// the debug overlays) and draws them through the graphics device; writes the screenshot
// of `--screenshot` on its frame. Headless frames are composed but only rasterised for
// the screenshot.
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/physics/PhysicsDebugDraw.h"
#include "platform/render/DrawList.h"
#include "platform/render/ScreenPassSettings.h"

namespace ms {

class FontCache;
class GraphicsDevice;
class ImageCache;
struct LaunchOptions;

class RenderModule : public EngineModule {
  public:
    RenderModule(std::unique_ptr<GraphicsDevice> device, const LaunchOptions& options);
    ~RenderModule() override;
    void Render(Engine& engine) override;
    GraphicsDevice& device() { return *device_; }
    // Whether a screenshot was asked for and could not be written.
    bool ScreenshotFailed() const { return screenshotFailed_; }

  private:
    void DrawColliders(Scene& scene);

    std::unique_ptr<GraphicsDevice> device_;
    bool headless_ = false;
    bool physicsDebug_ = false;
    std::vector<PhysicsDebugDraw::Segment> segments_;
    std::unique_ptr<ImageCache> images_;
    std::unique_ptr<FontCache> fonts_;
    std::vector<ScreenPassSettings> passes_;
    DrawList worldList_;
    DrawList canvasList_;
    std::string screenshot_;
    int screenshotFrame_;
    int lastFrame_;
    bool screenshotFailed_ = false;
};

}  // namespace ms
