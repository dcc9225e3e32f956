/*
 * Boils a frame's list of named passes down to one offset and one overlay colour. Compose looks up
 * the function stored under each name in passes_ and lets it add to the same PictureComposite, so
 * later passes build on earlier results. The constructor registers the built-in passes through the
 * same Register that other code can call.
 */
#include "platform/render/ScreenPassRegistry.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/RenderTypes.h"

namespace ms {

void PictureComposite::AddOverlay(const Color& c) {
    const float a1 = overlay.a, a2 = c.a < 0.f ? 0.f : (c.a > 1.f ? 1.f : c.a);
    const float a = 1.f - (1.f - a1) * (1.f - a2);
    // Both alphas are zero here, and mix would divide by zero.
    if (a <= 0.f) return;
    auto mix = [&](float c1, float c2) { return (c2 * a2 + c1 * a1 * (1.f - a2)) / a; };
    overlay = {mix(overlay.r, c.r), mix(overlay.g, c.g), mix(overlay.b, c.b), a};
}

Vec2 ScreenPassRegistry::ShakeOffset(float speed, float size, float time) {
    // Two sines per axis at unrelated rates read as noise, stay within +-1 and need no
    // state; the rates are high enough that speed 1 already trembles.
    const float p = time * speed;
    const float x = 0.6f * std::sin(p * 37.1f) + 0.4f * std::sin(p * 61.7f + 1.3f);
    const float y = 0.6f * std::sin(p * 43.9f + 0.7f) + 0.4f * std::sin(p * 71.3f + 2.9f);
    // Both axes scale by the canvas height, so the shake is equally strong sideways and up.
    const float amplitude = size * static_cast<float>(kCanvasHeight);
    return {x * amplitude, y * amplitude};
}

ScreenPassRegistry::ScreenPassRegistry() {
    Register("CameraPlay/Shake", [](const ScreenPassSettings& s, PictureComposite& out) {
        out.offset += ShakeOffset(s.GetFloat("speed", 1.f), s.GetFloat("size", 0.f), s.GetFloat("time", 0.f));
    });
    Register("Fade", [](const ScreenPassSettings& s, PictureComposite& out) {
        const PassVector c = s.GetVector("color", {0, 0, 0, 1});
        out.AddOverlay({c[0], c[1], c[2], c[3] * s.GetFloat("alpha", 1.f)});
    });
}

void ScreenPassRegistry::Register(std::string name, Pass pass) {
    passes_[std::move(name)] = std::move(pass);
}

bool ScreenPassRegistry::Has(std::string_view name) const {
    return passes_.count(std::string(name)) > 0;
}

PictureComposite ScreenPassRegistry::Compose(std::span<const ScreenPassSettings> passes) {
    PictureComposite out;
    for (const ScreenPassSettings& settings : passes) {
        auto it = passes_.find(settings.Name());
        if (it == passes_.end()) {
            // insert reports true just the first time a name goes in, which limits the log to one
            // line per name.
            if (warned_.insert(settings.Name()).second)
                Log::Warning("Screen pass '" + settings.Name() +
                             "' does not exist; the picture is left as it is");
            continue;
        }
        it->second(settings, out);
    }
    return out;
}

}  // namespace ms
