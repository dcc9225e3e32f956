#pragma once
// A story scene: comic panels one after another, each with a typed caption, then a black
// screen and the next scene.
//
// First frame: the story music starts (0.8 unless the player switched music off), the
// caption and the loading panel hide, and after `delay` seconds each panel in turn shows
// its caption (the caption box appears with the first one), fires `animNextScene` on the
// comic's animation (which turns the page), plays its sound, mutes the music when it asks
// to, reveals its object and stays `sceneLengthTime` seconds. After the last panel (at
// once for a story without panels) the black screen fades in over 2 s, then the loading
// panel shows and `nextSceneName` loads with the bar and label. Skip() goes to the
// loading at once, from any point; a second Skip, or one during the loading, does nothing.
//
// The trace's "storyPanel" is the panel showing, 1 up (0 before the first).
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "ui/SceneData.h"

namespace ms {

class Animator;
class ProgressBar;
class Text;
class TextTyper;

class StoryComic : public Component {
    MS_COMPONENT(StoryComic, Component)
  public:
    Handle<Animator> anim;
    Handle<TextTyper> textTyper;
    Handle<GameObject> textObj;
    std::string animNextScene = "next";
    float delay = 1.0f;  // scaled seconds before the first panel
    std::string nextSceneName = "MainMenu";
    Handle<GameObject> LoadingObj;
    AudioClipRef backgroundMusic;
    std::vector<SceneData> sceneDatas;
    Handle<ProgressBar> slider;
    Handle<Text> progressText;

    static constexpr float kMusicVolume = 0.8f;
    static constexpr float kBlackScreenTime = 2.0f;  // scaled seconds

    void Skip();

    // The panel showing, 1 up; 0 before the first.
    int panel() const { return panel_; }
    bool loading() const { return loading_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<StoryComic>& t);

  private:
    Routine Sequence();
    void ShowPanel(const SceneData& data);
    void LoadNext();

    RoutineHandle sequence_;
    int panel_ = 0;
    bool loading_ = false;
    int traceId_ = 0;
};

}  // namespace ms
