#pragma once
// Types a text label letter by letter (dialogue lines, story captions). Letters are
// Unicode characters of the UTF-8 text, so Chinese types one character at a time. After
// each letter it waits letterPause seconds (scaled), plus one frame first when both type
// sounds are set; when the whole text shows it logs "Done".
#include <string>

#include "platform/audio/Audio.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class Text;

class TextTyper : public Component {
    MS_COMPONENT(TextTyper, Component)
  public:
    float letterPause = 0.01f;
    AudioClipRef typeSound1;
    AudioClipRef typeSound2;
    std::string message;   // what is being typed
    std::string textComp;  // typed when the label starts; empty: the label's own text

    void Init(const std::string& text) { textComp = text; }
    // Types `message` afresh while the object is active (ignored while inactive); a typing
    // already running goes on as well.
    void Reset(const std::string& newMessage);

    void Start() override;
    static void Reflect(TypeBuilder<TextTyper>& t);

  private:
    Text* Label();
    Routine TypeText();

    Handle<Text> text_;  // the label
};

}  // namespace ms
