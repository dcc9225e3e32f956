/*
 * Follows TextTyper frame by frame as it types a message into a Text label. MakeTyper sets up
 * label and typer on one object, and Frames steps the engine and records the label until the typer
 * logs "Done". That log line is the only sign of the end the tests use, so each of them needs a
 * LogCapture made before the typing starts.
 */
#include <gtest/gtest.h>

#include "core/TextTyper.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

// Both belong to the scene, so they are valid only as long as the engine they were made with.
struct Typed {
    Text* label;
    TextTyper* typer;
};

// The fields are filled in after AddComponent but before the first frame, which is early enough
// because typing starts with that frame.
Typed MakeTyper(test::TestEngine& engine, const std::string& labelText, const std::string& textComp,
                bool sounds) {
    GameObject* o = engine.scene().CreateGameObject("Line");
    Text* label = o->AddComponent<Text>();
    label->text = labelText;
    TextTyper* typer = o->AddComponent<TextTyper>();
    typer->textComp = textComp;
    if (sounds) {
        typer->typeSound1 = {"sound/sfx/click.wav"};
        typer->typeSound2 = {"sound/sfx/click.wav"};
    }
    return {label, typer};
}

// What the label shows after each frame until "Done" is logged.
std::vector<std::string> Frames(test::TestEngine& engine, Text& label, LogCapture& log, int limit = 40) {
    // The label is read after each step, so the frame that logs "Done" is recorded too and repeats
    // the full text. The limit ends the loop if "Done" never comes.
    std::vector<std::string> seen;
    for (int i = 0; i < limit && !log.Contains("Done"); ++i) {
        engine.Step();
        seen.push_back(label.text);
    }
    return seen;
}

TEST(TextTyper, TypesOneCharacterAtATime) {
    struct Case {
        const char* what;
        std::string label, textComp;
        bool sounds;
        std::vector<std::string> frames;
    };
    // Without sounds a text of n letters takes n + 1 frames: four letters give five entries. With
    // both sounds each letter takes two frames, so "ab" gives 2 * 2 + 1 = 5.
    const std::vector<Case> cases = {
        {"the label's own text, Chinese letters whole",
         "你好ab",
         "",
         false,
         {"你", "你好", "你好a", "你好ab", "你好ab"}},
        {"textComp wins over the label", "ignored", "跑!", false, {"跑", "跑!", "跑!"}},
        {"both type sounds set: one frame more per letter", "", "ab", true, {"a", "a", "ab", "ab", "ab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestEngine engine;
        LogCapture log;
        Typed t = MakeTyper(engine, c.label, c.textComp, c.sounds);
        EXPECT_EQ(Frames(engine, *t.label, log), c.frames);
        EXPECT_EQ(log.CountContaining("Done"), 1);
    }
}

TEST(TextTyper, ResetRetypesOnlyWhileActive) {
    test::TestEngine engine;
    LogCapture log;
    Typed t = MakeTyper(engine, "", "一二", false);
    Frames(engine, *t.label, log);
    ASSERT_EQ(t.label->text, "一二");

    // On an inactive object Reset must change neither the label nor the stored message.
    t.typer->gameObject().SetActive(false);
    t.typer->Reset("ignored");
    EXPECT_EQ(t.label->text, "一二");
    EXPECT_NE(t.typer->message, "ignored");

    t.typer->gameObject().SetActive(true);
    // The first typing has already logged "Done"; without clearing it, Frames would return at once
    // without stepping.
    log.Clear();
    t.typer->Reset("三");
    EXPECT_EQ(t.label->text, "三") << "the first letter comes at once";
    Frames(engine, *t.label, log);
    EXPECT_EQ(t.label->text, "三");
    EXPECT_EQ(t.typer->message, "三");
}

TEST(TextTyper, InitSetsWhatTheLabelTypesWhenItStarts) {
    test::TestEngine engine;
    LogCapture log;
    Typed t = MakeTyper(engine, "old", "", false);
    // Called before the first frame, so the new message replaces "old" before any letter is typed.
    t.typer->Init("新");
    Frames(engine, *t.label, log);
    EXPECT_EQ(t.label->text, "新");
}

}  // namespace
}  // namespace ms
