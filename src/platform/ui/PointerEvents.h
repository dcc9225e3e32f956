#pragma once
// Pointer events of the UI. Mouse and touch are one pointer, in canvas pixels. A
// component implementing one of these gets the event when the pointer hits its object or a
// child without a handler of its own (events go to the nearest handler up the tree).
#include "platform/math/Vec2.h"

namespace ms {

struct PointerEvent {
    Vec2 position;  // canvas pixels
    int pointerId = 0;
};

class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& e) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& e) = 0;
};
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
// Moves of a held pointer, sent to the handler its press went to, wherever the pointer is.
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEvent& e) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};

}  // namespace ms
