#pragma once
// The renderer and the 1280x720 canvas every frame is composed on.
//
// Windowed, the canvas is shown letterboxed (scaled to fit, centred, black bars) in the
// window; headless, it is an off-screen surface drawn by SDL's software renderer, which
// needs no video driver. When the output is exactly 1280x720 the frame is drawn straight
// into it; otherwise into a canvas texture that Present() scales into the window. Either
// way every draw call sees a 1280x720 target, so both modes produce the same picture.
//
// One frame:
//   BeginFrame(clear, passes)             canvas cleared; this frame's passes composed
//   worldList.Flush(Renderer(), WorldView(camera))
//   EndWorld()                            the passes' overlays (fade) over the world
//   uiList.Flush(Renderer(), CanvasView())   UI is not moved by the shake
//   SaveScreenshot(path)                  optional; reads the canvas as it is now
//   Present()
//
// Pointer events arrive in window coordinates; WindowToCanvas turns them into canvas
// pixels. The device owns the renderer: every cache that made textures with it must be
// destroyed first. The window belongs to the caller and must outlive the device.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/Camera2D.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/ScreenPassRegistry.h"
#include "platform/render/ScreenPassSettings.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace ms {

class RendererProbe;
class ScaledCopyCache;

// `--renderer`: auto takes the GPU when there is a real one and SDL's software renderer
// otherwise (OpenGL on a software rasteriser costs several cores for the same picture).
enum class RendererChoice { Auto, Software, Accelerated };

std::optional<RendererChoice> ParseRendererChoice(std::string_view text);
const char* ToString(RendererChoice choice);

// A read-back picture, 0xAARRGGBB per pixel, rows top to bottom.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;

    uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

class GraphicsDevice {
  public:
    // Off-screen 1280x720 surface with SDL's software renderer. Null (with an error line)
    // only when memory runs out.
    static std::unique_ptr<GraphicsDevice> CreateHeadless();
    // A renderer for `window` (vsync off). Falls back to the software renderer, with a
    // line saying why, when the accelerated one cannot be had. Null when neither works.
    // For `Auto`, a started `probe` says whether OpenGL runs on a GPU, so no GL renderer
    // is made when it would only be thrown away; without one, a GL renderer is made, asked
    // and dropped if it runs on a software rasteriser.
    static std::unique_ptr<GraphicsDevice> CreateForWindow(SDL_Window* window, RendererChoice choice,
                                                           RendererProbe* probe = nullptr);

    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    bool IsSoftware() const { return software_; }
    bool IsHeadless() const { return window_ == nullptr; }
    // SDL's name for the renderer, with the GL renderer string when there is one.
    const std::string& RendererName() const { return name_; }

    void BeginFrame(Color clear, std::span<const ScreenPassSettings> passes = {});
    // The camera's view, moved by this frame's passes.
    ViewTransform WorldView(const Camera2D& camera) const { return camera.View().Shifted(composite_.offset); }
    static constexpr ViewTransform CanvasView() { return ViewTransform::Identity(); }
    void EndWorld();
    void Present();

    // The canvas as it is now (call before Present: a GPU back buffer is undefined after).
    PixelImage ReadCanvas();
    // Writes the canvas to a PNG file; false, with an error line naming the file, if not.
    bool SaveScreenshot(const std::string& path);

    Vec2 WindowToCanvas(Vec2 windowPoint) const;
    Vec2 CanvasToWindow(Vec2 canvasPoint) const;

    // Scaled copies for the draw lists on the software renderer (null on the others); kept
    // until the end of the frame after they were last drawn.
    ScaledCopyCache* ScaledCopies() const { return copies_.get(); }

    ScreenPassRegistry& Passes() { return passes_; }
    const PictureComposite& Composite() const { return composite_; }

  private:
    struct Letterbox {
        float scale = 1.f;                                      // output pixels per canvas pixel
        int x = 0, y = 0, w = kCanvasWidth, h = kCanvasHeight;  // in output pixels
        int outputW = kCanvasWidth, outputH = kCanvasHeight;
    };

    GraphicsDevice() = default;
    Letterbox CurrentLetterbox() const;
    void PrepareCanvas();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless output
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* canvas_ = nullptr;  // only while the output is not canvas-sized
    bool canvasFailed_ = false;
    Letterbox box_;
    bool software_ = true;
    std::string name_;
    ScreenPassRegistry passes_;
    PictureComposite composite_;
    std::unique_ptr<ScaledCopyCache> copies_;
};

}  // namespace ms
