#include "core/IListener.h"

#include "platform/scene/Scene.h"

namespace ms {

int IListener::Broadcast(Scene& scene, Event event) {
    // The set is fixed here, in collection order, and each one gathered is called even if
    // an earlier listener deactivates it; the pointers stay valid to the end of the frame
    // because destroy is deferred. Listeners made during the broadcast wait for the next.
    const std::vector<IListener*> listeners = scene.FindObjectsOfType<IListener>();
    int called = 0;
    for (IListener* l : listeners) {
        ++called;
        switch (event) {
            case Event::IPlay:
                l->IPlay();
                break;
            case Event::ISuccess:
                l->ISuccess();
                break;
            case Event::IPause:
                l->IPause();
                break;
            case Event::IUnPause:
                l->IUnPause();
                break;
            case Event::IGameOver:
                l->IGameOver();
                break;
            case Event::IOnRespawn:
                l->IOnRespawn();
                break;
            case Event::IOnStopMovingOn:
                l->IOnStopMovingOn();
                break;
            case Event::IOnStopMovingOff:
                l->IOnStopMovingOff();
                break;
        }
    }
    return called;
}

const char* IListener::Name(Event event) {
    switch (event) {
        case Event::IPlay:
            return "IPlay";
        case Event::ISuccess:
            return "ISuccess";
        case Event::IPause:
            return "IPause";
        case Event::IUnPause:
            return "IUnPause";
        case Event::IGameOver:
            return "IGameOver";
        case Event::IOnRespawn:
            return "IOnRespawn";
        case Event::IOnStopMovingOn:
            return "IOnStopMovingOn";
        case Event::IOnStopMovingOff:
            return "IOnStopMovingOff";
    }
    return "?";
}

}  // namespace ms
