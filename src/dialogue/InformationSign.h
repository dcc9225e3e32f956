#pragma once
// A sign that teaches one control. From its first frame the on-screen button it teaches
// is hidden and the sign is transparent; every 0.1 s (after 1 s) it looks for the hero
// around it. When the hero comes near the sign fades in (0.2 s), its hint shows, the
// button shows again, and with spawnItem a practice pick-up is kept lying by it (one at a
// time, checked every spawnDelay seconds). When the hero leaves, sign and hint fade away;
// the button stays.
//
// The hint has a touch version (mobileTut) and a keyboard one (windowsTut): the one shown
// follows the device the player last used, as the on-screen panel does.
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace ms {

class SpriteRenderer;

class InformationSign : public Component {
    MS_COMPONENT(InformationSign, Component)
  public:
    enum class SetButton : int32_t { None = 0, Jump = 1, Weapon = 2, Dash = 3 };
    enum class DetectZone : int32_t { Circle = 0, Box = 1 };
    static constexpr float kFirstCheck = 1.0f;    // seconds after the first frame
    static constexpr float kCheckEvery = 0.1f;    // seconds
    static constexpr float kFade = 0.2f;          // seconds
    static constexpr float kSpawnSpeedUp = 5.0f;  // units per second

    SetButton activeButton = SetButton::None;
    DetectZone detectZone = DetectZone::Circle;
    float radius = 1.0f;
    float detectHigh = 3.0f;
    AudioClipRef sound;
    Handle<SpriteRenderer> spriteRenderer;
    Handle<GameObject> inforContainer;
    Handle<GameObject> mobileTut;
    Handle<GameObject> windowsTut;
    bool spawnItem = false;
    PrefabRef item;
    float spawnDelay = 2.0f;
    Vec2 localOffset{0, 0.5f};
    Vec2 forceSpawn{0, 3};
    Handle<GameObject> currentItemAvailable;
    bool isSpawning = false;

    bool playerInArea() const { return playerInArea_; }
    // Shows or hides the on-screen button(s) this sign teaches.
    void ShowTaughtButtons(bool show) const;
    // Checks for the hero now (the repeated check calls it).
    void Check();
    void Spawn();

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<InformationSign>& t);

  private:
    void ShowHintForDevice();

    Color oriColor_ = Color::White();
    bool playerInArea_ = false;
};

}  // namespace ms

MS_ENUM_NAMES(ms::InformationSign::SetButton, "None", "Jump", "Weapon", "Dash")
MS_ENUM_NAMES(ms::InformationSign::DetectZone, "Circle", "Box")
