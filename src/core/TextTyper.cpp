#include "core/TextTyper.h"

#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextTable.h"
#include "platform/ui/Text.h"

namespace ms {

MS_REGISTER_COMPONENT(TextTyper)

namespace {
// Bytes of the UTF-8 character starting with `lead` (1 for a stray continuation byte).
size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xf0) return 4;
    if (lead >= 0xe0) return 3;
    if (lead >= 0xc0) return 2;
    return 1;
}
}  // namespace

void TextTyper::Reflect(TypeBuilder<TextTyper>& t) {
    t.Field("letterPause", &TextTyper::letterPause)
        .Field("typeSound1", &TextTyper::typeSound1)
        .Field("typeSound2", &TextTyper::typeSound2)
        .Field("message", &TextTyper::message)
        .Field("textComp", &TextTyper::textComp);
    t.Method("Init", &TextTyper::Init).Method("Reset", &TextTyper::Reset);
}

Text* TextTyper::Label() {
    if (!text_) text_ = GetComponent<Text>();
    return text_.Get();
}

void TextTyper::Start() {
    Text* label = Label();
    if (!label) {
        Log::Warning(LogPrefix() + ": the object has no Text to type into");
        return;
    }
    message = textComp.empty() ? label->text : textComp;
    label->text.clear();
    StartRoutine(TypeText());
}

void TextTyper::Reset(const std::string& newMessage) {
    if (!gameObject().activeInHierarchy()) return;
    Text* label = Label();
    if (!label) {
        Log::Warning(LogPrefix() + ": the object has no Text to type into");
        return;
    }
    label->text.clear();
    message = newMessage;
    StartRoutine(TypeText());
}

Routine TextTyper::TypeText() {
    // The message is copied: a Reset while this runs starts its own typing. It is typed in
    // the chosen language (messages are written in Chinese; the text table has the rest).
    const std::string typing(Tr(message));
    for (size_t i = 0; i < typing.size();) {
        const size_t n = std::min(Utf8Length(static_cast<unsigned char>(typing[i])), typing.size() - i);
        if (Text* label = text_.Get()) label->text.append(typing, i, n);
        i += n;
        if (!typeSound1.empty() && !typeSound2.empty()) co_await NextFrame{};
        co_await WaitForSeconds{letterPause};
    }
    Log::Info("Done");
}

}  // namespace ms
