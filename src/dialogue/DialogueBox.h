#pragma once
// The speech box of a talking character: a canvas element (a background panel and a
// label) that stands over a point of the world, following the camera. ChangeColor sets
// the colours with alpha 0; FadeIn and FadeOut ease the alpha of both.
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace ms {

class Image;
class Text;

class DialogueBox : public Component {
    MS_COMPONENT(DialogueBox, Component)
  public:
    Handle<Image> TextPanel;
    Handle<Text> DialogueText;
    Color _backgroundColor = Color::Black();
    Color _textColor = Color::White();
    Vec2 worldPoint;  // where the box stands in the world (its bottom centre)

    virtual void ChangeText(const std::string& newText);
    virtual void ChangeColor(Color backgroundColor, Color textColor);
    virtual void FadeIn(float duration);
    virtual void FadeOut(float duration);

    void LateUpdate() override;
    static void Reflect(TypeBuilder<DialogueBox>& t);
};

}  // namespace ms
