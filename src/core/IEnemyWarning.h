#pragma once
// The on-screen warning of an ambush ("enemies ahead"), shown while a camera look point
// shows the player what is coming. The enemy groups' UI implements it; a scene without one
// shows no warning.
namespace ms {

class IEnemyWarning {
  public:
    virtual ~IEnemyWarning() = default;
    virtual void ShowWarning(bool show) = 0;
};

}  // namespace ms
