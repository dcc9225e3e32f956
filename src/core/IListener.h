#pragma once
// The game-event listener. Only IPlay, ISuccess, IGameOver and IOnRespawn are ever raised;
// the other four slots exist so every listener has the same shape, and implementers leave
// what they do not need empty. Pausing stops the time scale instead of raising IPause.
//
// A listener is a component that also derives from IListener. Broadcast gathers the
// listeners anew each time, from the components of the objects that are active at that
// moment, so nobody registers or unregisters: a listener activated during play is
// reached by the next broadcast, one on an inactive object is not.
namespace ms {

class Scene;

class IListener {
  public:
    // The slots, in the order every implementer declares them.
    enum class Event {
        IPlay,
        ISuccess,
        IPause,
        IUnPause,
        IGameOver,
        IOnRespawn,
        IOnStopMovingOn,
        IOnStopMovingOff
    };

    virtual ~IListener() = default;
    virtual void IPlay() = 0;
    virtual void ISuccess() = 0;
    virtual void IPause() = 0;
    virtual void IUnPause() = 0;
    virtual void IGameOver() = 0;
    virtual void IOnRespawn() = 0;
    virtual void IOnStopMovingOn() = 0;
    virtual void IOnStopMovingOff() = 0;

    // Calls `event` on every listener component of an object active in `scene` when the
    // broadcast begins, in the scene's creation order. Returns how many were called.
    static int Broadcast(Scene& scene, Event event);
    static const char* Name(Event event);
};

}  // namespace ms
