/*
 * Makes test images in memory, gives them a temporary folder to be saved in, and turns canvas
 * pixels read back from the device into values a test can compare. An image starts as a function
 * from x and y to a 0xAARRGGBB value and can go to disk as a PNG. What the device has drawn comes
 * back as a PixelImage, which the colour and bounding box helpers read without its alpha. The
 * camera helper ties world units to canvas pixels, so expected positions can be worked out by
 * hand.
 */
#pragma once
// Helpers for the drawing tests: images made in code, a temporary folder, pixel reading.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/GraphicsDevice.h"

namespace ms::test {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An ARGB image whose pixels come from `pixel(x, y)` (0xAARRGGBB).
inline SurfacePtr MakeImage(int w, int h, const std::function<uint32_t(int, int)>& pixel) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y) {
        // SDL may pad a row beyond w * 4 bytes, so rows are stepped by pitch, which counts bytes.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = pixel(x, y);
    }
    return s;
}

inline SurfacePtr SolidImage(int w, int h, uint32_t argb) {
    return MakeImage(w, h, [argb](int, int) { return argb; });
}

class TempDir {
  public:
    TempDir() {
        static int counter = 0;
        // The process id keeps test programs running side by side apart, and the counter separates
        // folders within one process.
        path_ = std::filesystem::temp_directory_path() /
                ("moonstep-render-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code remove_all reports a failure instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::string SavePng(const std::string& name, SDL_Surface* s) const {
        std::string p = File(name);
        IMG_SavePNG(s, p.c_str());
        return p;
    }

  private:
    std::filesystem::path path_;
};

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline Rgb ToRgb(uint32_t argb) {
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
            static_cast<int>(argb & 0xFF)};
}
inline Rgb At(const PixelImage& img, int x, int y) {
    return ToRgb(img.At(x, y));
}
inline bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// Bounding box of the pixels that differ from `background`; empty (w == 0) if none.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};
inline Box BoxOfNot(const PixelImage& img, Rgb background) {
    // The box starts inside out, so the first differing pixel sets all four edges; x1 stays -1 if
    // there is none.
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (!(At(img, x, y) == background)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    // Both edges are inclusive, hence the + 1: columns 630 to 649 give a width of 20.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A camera where one world unit is one canvas pixel and the origin is the canvas centre.
inline Camera2D PixelCamera() {
    Camera2D c;
    c.orthographicSize = kCanvasHeight / 2.f;
    return c;
}

}  // namespace ms::test
