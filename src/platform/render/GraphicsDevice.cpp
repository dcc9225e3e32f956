/*
 * Creates an SDL renderer for a window or an off-screen surface and carries each frame from
 * clearing to presenting. BeginFrame chooses the target, clears it and composes the screen passes;
 * the world is drawn; EndWorld lays the composed overlay colour over it; whatever is drawn next
 * stays above that; Present shows the result. Frames have a fixed canvas size: when the output
 * differs, they go to the canvas_ texture, and box_ says where Present places it. The two
 * coordinate conversions measure the letterbox afresh, while ReadCanvas and SaveScreenshot read
 * the frame back from the same target it was drawn into.
 */
#include "platform/render/GraphicsDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/render/RendererProbe.h"
#include "platform/render/ScaledCopyCache.h"

namespace ms {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char above 0x7F can be.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The GL renderer string when `renderer` draws through OpenGL, else empty. The renderer's
// context is current right after it is made, which is when this is asked.
std::string GlRendererString(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    const std::string name = info.name;
    // Other drivers have no GL context to ask. Their empty result matches no word in
    // IsSoftwareRasteriser, so such a renderer is kept.
    if (name != "opengl" && name != "opengles2" && name != "opengles") return {};
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time through SDL, so the program need not link against a GL library.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* s = getString(kGlRenderer);
    return s ? reinterpret_cast<const char*>(s) : std::string();
}

// Matches part of the string in any letter case, since drivers add details around the name:
// "llvmpipe (LLVM, 256 bits)" is caught by its first word. An empty string gives false.
bool IsSoftwareRasteriser(std::string_view glRenderer) {
    const std::string s = Lower(glRenderer);
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software", "swiftshader", "lavapipe"})
        if (s.find(word) != std::string::npos) return true;
    return false;
}

// An SDL stream that appends everything written to `out` (which must outlive it).
SDL_RWops* MemoryWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        // Only "where am I" is answered: the encoder writes straight through.
        const auto size = static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        // With offset 0, or a target equal to the size, the position stays at the end, where the
        // next write appends anyway. Other seeks fail with -1, which SDL_SetError returns.
        if ((whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0) return size;
        if (whence == RW_SEEK_SET && offset == size) return size;
        return SDL_SetError("the screenshot stream cannot seek");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // SDL counts in objects, not bytes: size * count bytes are appended, but the return value is
    // count.
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    // Frees only the stream. The string belongs to the caller and still holds the bytes
    // afterwards.
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

// Writes `bytes` to `path` (created or emptied); the system's reason when it cannot.
std::string WriteWholeFile(const std::string& path, const std::string& bytes) {
    // An existing file loses its contents here, before the first write. An empty return value from
    // this function means success.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    std::string_view left = bytes;
    std::string why;
    // A write may take fewer bytes than offered: if 60 of 100 go through, the loop offers the
    // other 40.
    while (!left.empty() && why.empty()) {
        const ssize_t n = ::write(fd, left.data(), left.size());
        // A signal arrived before anything was written, so the same bytes are offered again.
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure too; otherwise a write that makes no progress would loop
        // forever.
        if (n <= 0)
            why = n < 0 ? std::strerror(errno) : "nothing could be written";
        else
            left.remove_prefix(static_cast<size_t>(n));
    }
    // Some file systems report a failed write only on close. An earlier reason is kept, as it is
    // nearer the cause.
    if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
    return why;
}

SDL_Renderer* CreateSoftwareFor(SDL_Window* window) {
    // The window surface must be SDL's plain framebuffer, not one drawn through GL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

// Letter case is ignored but the whole word must match; anything else gives nullopt, leaving the
// caller to decide. Accepts each word that ToString gives for a named choice.
std::optional<RendererChoice> ParseRendererChoice(std::string_view text) {
    const std::string s = Lower(text);
    if (s == "auto") return RendererChoice::Auto;
    if (s == "software") return RendererChoice::Software;
    if (s == "accelerated") return RendererChoice::Accelerated;
    return std::nullopt;
}

const char* ToString(RendererChoice choice) {
    switch (choice) {
        case RendererChoice::Auto:
            return "auto";
        case RendererChoice::Software:
            return "software";
        case RendererChoice::Accelerated:
            return "accelerated";
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new one is not handled.
    return "auto";
}

// The surface is made first because the renderer draws into it. On failure the half-built device
// is dropped, and its destructor frees what was already made.
std::unique_ptr<GraphicsDevice> GraphicsDevice::CreateHeadless() {
    std::unique_ptr<GraphicsDevice> device(new GraphicsDevice());
    device->surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!device->surface_) {
        Log::Error(std::string("GraphicsDevice: cannot make the off-screen picture: ") + SDL_GetError());
        return nullptr;
    }
    device->renderer_ = SDL_CreateSoftwareRenderer(device->surface_);
    if (!device->renderer_) {
        Log::Error(std::string("GraphicsDevice: cannot make the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    device->software_ = true;
    device->name_ = "software (off-screen)";
    device->copies_ = std::make_unique<ScaledCopyCache>(device->renderer_);
    return device;
}

// Only Auto consults the probe, which can rule out OpenGL before a renderer is made for the
// window. Software goes straight to SDL's own renderer. Accelerated is taken at its word, even on
// a software rasteriser, and falls back only if no renderer can be made. Returns null when there
// is no window or the last attempt fails too.
std::unique_ptr<GraphicsDevice> GraphicsDevice::CreateForWindow(SDL_Window* window, RendererChoice choice,
                                                                RendererProbe* probe) {
    if (!window) {
        Log::Error("GraphicsDevice: no window to draw into");
        return nullptr;
    }
    SDL_Renderer* renderer = nullptr;
    std::string glName;
    if (choice == RendererChoice::Auto && probe && probe->NoDirectRendering()) {
        Log::Info(
            "GraphicsDevice: the display offers no direct rendering, so OpenGL would run on a software "
            "rasteriser; using SDL's software renderer");
        choice = RendererChoice::Software;
    } else if (choice == RendererChoice::Auto && probe) {
        const std::optional<std::string> probed = probe->Result();
        if (!probed) {
            Log::Info("GraphicsDevice: the display offers no OpenGL; using SDL's software renderer");
            choice = RendererChoice::Software;
        } else if (IsSoftwareRasteriser(*probed)) {
            Log::Info("GraphicsDevice: OpenGL runs on a software rasteriser (" + *probed +
                      "); using SDL's software renderer instead");
            choice = RendererChoice::Software;
        }
    }
    if (choice != RendererChoice::Software) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) {
            Log::Warning(std::string("GraphicsDevice: no accelerated renderer (") + SDL_GetError() +
                         "); using the software renderer");
        } else {
            glName = GlRendererString(renderer);
            // Checks the renderer actually obtained, which covers a missing probe and a probe
            // whose answer differs from what the window got.
            if (choice == RendererChoice::Auto && IsSoftwareRasteriser(glName)) {
                Log::Info("GraphicsDevice: OpenGL runs on a software rasteriser (" + glName +
                          "); using SDL's software renderer instead");
                // SDL allows one renderer per window, so this one must go before the software
                // renderer is created.
                SDL_DestroyRenderer(renderer);
                renderer = nullptr;
                glName.clear();
            }
        }
    }
    if (!renderer) renderer = CreateSoftwareFor(window);
    if (!renderer) {
        Log::Error(std::string("GraphicsDevice: cannot make a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    // From here the device owns the renderer and destroys it. The window stays the caller's and
    // must outlive the device.
    std::unique_ptr<GraphicsDevice> device(new GraphicsDevice());
    device->window_ = window;
    device->renderer_ = renderer;
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    // Taken from the renderer itself, since a fallback may have given something other than what
    // was asked for.
    device->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (device->software_) device->copies_ = std::make_unique<ScaledCopyCache>(renderer);
    device->name_ = info.name ? info.name : "unknown";
    if (!glName.empty()) device->name_ += " (" + glName + ")";
    Log::Info("GraphicsDevice: drawing with " + device->name_);
    return device;
}

// Goes from dependent to owner: the textures belong to the renderer, and the off-screen renderer
// draws into surface_.
GraphicsDevice::~GraphicsDevice() {
    copies_.reset();  // its textures before the renderer
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

GraphicsDevice::Letterbox GraphicsDevice::CurrentLetterbox() const {
    Letterbox box;
    if (!window_) return box;
    int ow = kCanvasWidth, oh = kCanvasHeight;
    // When the size cannot be read or is zero, the box of the last prepared frame is used again.
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return box_;
    box.outputW = ow;
    box.outputH = oh;
    // The smaller ratio makes the whole canvas fit. Were the canvas 1280x720 and the output
    // 1600x1200, the ratios would be 1.25 and 1.67, giving a 1600x900 box with 150 pixels free
    // above and below.
    box.scale = std::min(static_cast<float>(ow) / kCanvasWidth, static_cast<float>(oh) / kCanvasHeight);
    // At least one pixel, because WindowToCanvas divides by the box size.
    box.w = std::max(1, static_cast<int>(std::lround(kCanvasWidth * box.scale)));
    box.h = std::max(1, static_cast<int>(std::lround(kCanvasHeight * box.scale)));
    box.x = (ow - box.w) / 2;
    box.y = (oh - box.h) / 2;
    return box;
}

void GraphicsDevice::PrepareCanvas() {
    box_ = CurrentLetterbox();
    // At exactly the canvas size no texture is needed and frames go straight to the output. A
    // canvas left from another size is dropped, since Present would otherwise go on copying it.
    const bool direct = box_.outputW == kCanvasWidth && box_.outputH == kCanvasHeight;
    if (direct && canvas_) {
        SDL_DestroyTexture(canvas_);
        canvas_ = nullptr;
    }
    // Once creation has failed it is not tried again, so the error is not logged every frame.
    if (!direct && !canvas_ && !canvasFailed_) {
        canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    kCanvasWidth, kCanvasHeight);
        if (!canvas_) {
            // Frames then go straight to the window, unscaled: better than none.
            canvasFailed_ = true;
            Log::Error(std::string("GraphicsDevice: cannot make the canvas texture: ") + SDL_GetError());
        } else {
            // The copy in Present then replaces what is below it, whatever alpha the drawing left
            // in the canvas.
            SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeLinear);
        }
    }
    // A null canvas_ selects the renderer's default target, which serves both the direct case and
    // the failed one.
    SDL_SetRenderTarget(renderer_, canvas_);
}

void GraphicsDevice::BeginFrame(Color clear, std::span<const ScreenPassSettings> passes) {
    PrepareCanvas();
    // Clamps, then rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, byte(clear.r), byte(clear.g), byte(clear.b), 255);
    SDL_RenderClear(renderer_);
    composite_ = passes_.Compose(passes);
}

// Covers what is already in the target, so world lists must be flushed before this call and
// anything meant to stay uncovered drawn after it. Uses the overlay composed in BeginFrame.
void GraphicsDevice::EndWorld() {
    const Color& c = composite_.overlay;
    if (c.a <= 0.f) return;
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    // A fully covering colour needs no blending, which is the slow part on the software renderer.
    const Uint8 alpha = byte(c.a);
    // Decided on the rounded byte: an alpha of 0.999 gives 255 and takes the path without
    // blending.
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), alpha);
    SDL_RenderFillRect(renderer_, nullptr);
}

void GraphicsDevice::Present() {
    if (canvas_) {
        // The target must be the window before the copy. Clearing it to black first paints the
        // bars around the box.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_Rect dst{box_.x, box_.y, box_.w, box_.h};
        SDL_RenderCopy(renderer_, canvas_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
    if (copies_) copies_->EndFrame();
}

// Selects the target again because Present leaves the window selected. With no canvas texture this
// reads the back buffer, which SDL does not promise to keep after a present, so read before
// presenting. An empty image means failure.
PixelImage GraphicsDevice::ReadCanvas() {
    PixelImage image;
    SDL_SetRenderTarget(renderer_, canvas_);
    image.width = kCanvasWidth;
    image.height = kCanvasHeight;
    image.argb.assign(static_cast<size_t>(kCanvasWidth) * kCanvasHeight, 0u);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, image.argb.data(),
                             kCanvasWidth * 4) != 0) {
        Log::Error(std::string("GraphicsDevice: cannot read the picture back: ") + SDL_GetError());
        image = {};
    }
    return image;
}

bool GraphicsDevice::SaveScreenshot(const std::string& path) {
    PixelImage image = ReadCanvas();
    if (image.argb.empty()) return false;
    // The picture is opaque; what a back buffer keeps in its alpha channel is not.
    for (uint32_t& p : image.argb) p |= 0xFF000000u;
    // The surface borrows the pixels of image without copying them, so image must stay alive and
    // unresized until the surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(image.argb.data(), image.width, image.height, 32,
                                                        image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::Error("Screenshot '" + path + "': " + SDL_GetError());
        return false;
    }
    // Encoded in memory and written with checked calls: SDL's file writes are buffered and
    // a full disk would only show when the file is closed, which SDL_image does not check.
    std::string png;
    // The final 1 has SDL_image close the stream, which frees it; png keeps the encoded bytes.
    const bool encoded = IMG_SavePNG_RW(s, MemoryWriter(png), 1) == 0;
    SDL_FreeSurface(s);
    if (!encoded) {
        Log::Error("Screenshot '" + path + "': cannot encode it: " + IMG_GetError());
        return false;
    }
    if (std::string why = WriteWholeFile(path, png); !why.empty()) {
        Log::Error("Screenshot '" + path + "': cannot write it: " + why);
        return false;
    }
    return true;
}

// Window units and output pixels differ on high-density displays, so the point is scaled first.
// For a window 800 wide, an output and box of 1600 and a canvas of 1280, x = 400 becomes 800
// pixels, then 640. Points in the bars land outside the canvas and are not clamped.
Vec2 GraphicsDevice::WindowToCanvas(Vec2 p) const {
    if (!window_) return p;
    const Letterbox box = CurrentLetterbox();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float rx = ww > 0 ? static_cast<float>(box.outputW) / ww : 1.f;
    const float ry = wh > 0 ? static_cast<float>(box.outputH) / wh : 1.f;
    return {(p.x * rx - box.x) * kCanvasWidth / box.w, (p.y * ry - box.y) * kCanvasHeight / box.h};
}

// Undoes WindowToCanvas in reverse order: scale to the box, add its corner, then divide by pixels
// per window unit. In the same example, 640 becomes 800 and then 400.
Vec2 GraphicsDevice::CanvasToWindow(Vec2 p) const {
    if (!window_) return p;
    const Letterbox box = CurrentLetterbox();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float rx = ww > 0 ? static_cast<float>(box.outputW) / ww : 1.f;
    const float ry = wh > 0 ? static_cast<float>(box.outputH) / wh : 1.f;
    return {(p.x * box.w / kCanvasWidth + box.x) / rx, (p.y * box.h / kCanvasHeight + box.y) / ry};
}

}  // namespace ms
