/*
 * Colours, fades and places a speech box whose panel and label may each be missing. ChangeColor
 * stores the target colours and makes both parts transparent at once; FadeIn later heads for the
 * stored colours, so new colours must be set before it. Placement is separate and follows
 * worldPoint on each LateUpdate.
 */
#include "dialogue/DialogueBox.h"

#include "camera/MMFade.h"
#include "core/FloatingText.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ms {

MS_REGISTER_COMPONENT(DialogueBox)

namespace {
Color Transparent(Color c) {
    c.a = 0;
    return c;
}
}  // namespace

void DialogueBox::Reflect(TypeBuilder<DialogueBox>& t) {
    t.Field("TextPanel", &DialogueBox::TextPanel)
        .Field("DialogueText", &DialogueBox::DialogueText)
        .Field("_backgroundColor", &DialogueBox::_backgroundColor)
        .Field("_textColor", &DialogueBox::_textColor)
        .Field("worldPoint", &DialogueBox::worldPoint);
    t.Method("ChangeText", &DialogueBox::ChangeText)
        .Method("FadeIn", &DialogueBox::FadeIn)
        .Method("FadeOut", &DialogueBox::FadeOut);
}

void DialogueBox::ChangeText(const std::string& newText) {
    if (Text* label = DialogueText.Get()) label->text = newText;
}

void DialogueBox::ChangeColor(Color backgroundColor, Color textColor) {
    _backgroundColor = backgroundColor;
    _textColor = textColor;
    // Only the displayed colour loses its alpha; the stored one keeps it as the goal of FadeIn.
    if (Image* panel = TextPanel.Get()) panel->color = Transparent(backgroundColor);
    if (Text* label = DialogueText.Get()) label->color = Transparent(textColor);
}

void DialogueBox::FadeIn(float duration) {
    if (TextPanel) StartRoutine(MMFade::FadeImage(TextPanel, duration, _backgroundColor));
    if (DialogueText) StartRoutine(MMFade::FadeText(DialogueText, duration, _textColor));
}

void DialogueBox::FadeOut(float duration) {
    // Fades to the same colour with alpha 0, so the tint does not shift on the way out.
    if (TextPanel) StartRoutine(MMFade::FadeImage(TextPanel, duration, Transparent(_backgroundColor)));
    if (DialogueText) StartRoutine(MMFade::FadeText(DialogueText, duration, Transparent(_textColor)));
}

void DialogueBox::LateUpdate() {
    // Repeated each frame because the point is fixed in the world while its place on the screen
    // changes with the camera.
    if (const Camera* camera = Camera::main(scene()))
        FloatingText::PlaceOnCanvas(gameObject(), camera->WorldToScreenPoint(worldPoint));
}

}  // namespace ms
