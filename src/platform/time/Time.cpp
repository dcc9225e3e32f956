/*
 * Keeps one shared clock record, created on first use, that the accessors read and the setters
 * change. BeginFrame advances the frame count and both running totals, while the fixed-step flag
 * only switches which step the two delta readers return.
 */
#include "platform/time/Time.h"

#include <algorithm>

namespace ms {
namespace {
struct Clock {
    float delta = 0, unscaledDelta = 0;
    double time = 0, unscaledTime = 0;
    float scale = 1;
    int frame = 0;
    int targetFps = -1;
    bool inFixed = false;
};
Clock& C() {
    static Clock c;
    return c;
}
}  // namespace

float Time::deltaTime() {
    return C().inFixed ? fixedDeltaTime() * C().scale : C().delta;
}
float Time::unscaledDeltaTime() {
    return C().inFixed ? fixedDeltaTime() : C().unscaledDelta;
}
float Time::time() {
    return static_cast<float>(C().time);
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
float Time::timeScale() {
    return C().scale;
}
void Time::SetTimeScale(float scale) {
    C().scale = std::max(0.f, scale);
}
int Time::frameCount() {
    return C().frame;
}
int Time::targetFrameRate() {
    return C().targetFps;
}
void Time::SetTargetFrameRate(int fps) {
    C().targetFps = fps;
}

void Time::BeginFrame(float unscaledDt) {
    Clock& c = C();
    ++c.frame;
    c.unscaledDelta = unscaledDt;
    // The scale is sampled once per frame, so a later SetTimeScale moves time() only from the next
    // BeginFrame. At scale 0.5, 0.02 s gives 0.01.
    c.delta = unscaledDt * c.scale;
    c.unscaledTime += unscaledDt;
    c.time += c.delta;
}

void Time::SetInFixedStep(bool inFixedStep) {
    C().inFixed = inFixedStep;
}

void Time::Reset() {
    C() = Clock{};
}

}  // namespace ms
