#pragma once
// The clock of the frame loop. Scaled time stops when the time scale is 0 (pause);
// unscaled time always runs. Inside a fixed physics step deltaTime() is the fixed step.
namespace ms {

class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();          // scaled seconds since start
    static float unscaledTime();  // real seconds since start (headless: steps taken)
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime() { return 1.f / 60.f; }
    static int frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Engine side: one frame of `unscaledDt` seconds begins.
    static void BeginFrame(float unscaledDt);
    static void SetInFixedStep(bool inFixedStep);
    static void Reset();
};

}  // namespace ms
