/*
 * Turns anchors, pivot, offsets and size into a rectangle on the canvas. CanvasRect climbs the
 * parents by recursion and applies Layout on the way back down, and Contains tests a point against
 * the result. Nothing is cached, so each query sees the current fields.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(RectTransform)

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("size", &RectTransform::size)
        .Field("offsetMin", &RectTransform::offsetMin)
        .Field("offsetMax", &RectTransform::offsetMax);
}

DrawRect RectTransform::Layout(const RectTransform& rt, const DrawRect& parent) {
    const float ax0 = parent.x + parent.w * rt.anchorMin.x, ay0 = parent.y + parent.h * rt.anchorMin.y;
    const float ax1 = parent.x + parent.w * rt.anchorMax.x, ay1 = parent.y + parent.h * rt.anchorMax.y;
    // Each axis chooses fixed or stretched on its own, by exact equality of its anchors. Anchors 0
    // and 1 in a 1280 wide parent with insets 10 and 20 give w 1250 and x 10.
    float w = rt.anchorMin.x == rt.anchorMax.x ? rt.size.x : (ax1 - ax0) - rt.offsetMin.x - rt.offsetMax.x;
    float h = rt.anchorMin.y == rt.anchorMax.y ? rt.size.y : (ay1 - ay0) - rt.offsetMin.y - rt.offsetMax.y;
    float x, y;
    if (rt.anchorMin.x == rt.anchorMax.x)
        x = ax0 + rt.anchoredPosition.x - rt.pivot.x * w;
    else
        x = ax0 + rt.offsetMin.x + rt.anchoredPosition.x;
    if (rt.anchorMin.y == rt.anchorMax.y)
        y = ay0 + rt.anchoredPosition.y - rt.pivot.y * h;
    else
        y = ay0 + rt.offsetMin.y + rt.anchoredPosition.y;
    return {x, y, w, h};
}

DrawRect RectTransform::CanvasRect() const {
    DrawRect parent{0, 0, static_cast<float>(kCanvasWidth), static_cast<float>(kCanvasHeight)};
    if (Transform* p = transform().parent())
        if (auto* prt = p->gameObject().GetComponent<RectTransform>()) parent = prt->CanvasRect();
    return Layout(*this, parent);
}

bool RectTransform::Contains(Vec2 q) const {
    DrawRect r = CanvasRect();
    // Right and bottom edges are excluded, so two elements that share an edge do not both contain
    // it.
    return q.x >= r.x && q.x < r.x + r.w && q.y >= r.y && q.y < r.y + r.h;
}

}  // namespace ms
