#pragma once
// The full-screen tint the hero's power skill lays over the level while it runs. The
// hero finds "the first component implementing IScreenDimmer" in its scene; a scene without
// one simply has no tint.
namespace ms {

class IScreenDimmer {
  public:
    virtual ~IScreenDimmer() = default;
    // Fades the tint in (Show) or out (Hide) over `seconds` of scaled time.
    virtual void Show(float seconds) = 0;
    virtual void Hide(float seconds) = 0;
    // Whether it can run a fade now (an inactive dimmer cannot start routines).
    virtual bool CanFade() const = 0;
};

}  // namespace ms
