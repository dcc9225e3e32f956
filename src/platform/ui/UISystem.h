#pragma once
// Routes the pointer to UI elements of a scene: the topmost element under the pointer
// whose graphic catches rays (and whose groups block them) gets it; the event goes to the
// nearest handler from that element up the tree. A pointer that lands on UI does not
// reach the world (see PointerOverUI).
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneService.h"

namespace ms {

class Scene;
class GameObject;
class Canvas;

class UISystem : public SceneService {
  public:
    explicit UISystem(Scene&) {}

    // Canvas pixels. Return whether the pointer is over a UI element that blocks it.
    // Each finger is its own pointer (the mouse is pointer 0): holding one button while
    // tapping another works, and a release goes to the element its own press went to.
    bool PointerDown(Vec2 position, int pointerId = 0);
    bool PointerUp(Vec2 position, int pointerId = 0);
    // The mouse (pointer 0) moving changes what is hovered; any pointer moving while held
    // drags the element its press went to (IDragHandler).
    bool PointerMove(Vec2 position, int pointerId = 0);
    bool PointerOverUI(Vec2 position) const;
    bool isPointerDown() const { return !pressed_.empty(); }
    bool isPointerDown(int pointerId) const;
    // Where the last press or release of any pointer was (canvas pixels): what a button's
    // click was, for effects shown where the player tapped.
    Vec2 lastPointerPosition() const { return lastPosition_; }

    // The element that would receive the pointer at `position` (nullptr: none).
    GameObject* HitTest(Vec2 position) const;

    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

  private:
    std::vector<Canvas*> canvases_;
    std::vector<std::pair<int, Handle<GameObject>>> pressed_;  // by pointer id
    Handle<GameObject> hovered_;
    Vec2 lastPosition_{};
};

// Text drawn over everything for one frame (the frame-time overlay, debug notes).
class DebugOverlay {
  public:
    static void Text(Vec2 canvasPosition, std::string_view text, int size = 20);
    struct Line {
        Vec2 position;
        std::string text;
        int size;
    };
    // The render module takes the lines of the frame.
    static std::vector<Line> Take();
};

}  // namespace ms
