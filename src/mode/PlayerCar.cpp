// Arming and destruction of the shooting mode's car.
#include "mode/PlayerCar.h"

#include "core/GameData.h"
#include "mode/GameMODActionManager.h"
#include "mode/ModeTags.h"
#include "mode/PlayerCarShooting.h"
#include "mode/ShootingRound.h"
#include "ui/AudioEnums.h"

// Arms the gun from the weapon row of `weaponLevel` and, on the first hit of whatever size,
// removes the car and reports it to the round. Without the data, the row or the gun, Init is not
// called.
void PlayerCar::Start() {
  const GameData* data = GameData::Instance;
  const WeaponProperty* weapon = data ? data->WeaponData.GetWeapon(weaponLevel) : nullptr;
  if (shooting && weapon) shooting->Init(*weapon, ModeTags::Enemy);
}

void PlayerCar::GetDamage(double, int) {
  // Two hits in one frame destroy it once.
  if (node().destroyed()) return;
  // The effect needs the car's position, so it is placed before the node is destroyed.
  if (GameMODActionManager* actions = GameMODActionManager::Instance) {
    actions->Place(destructionFX, node().position());
  }
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::FxRocketExplode, -1.0f);
  node().Destroy();
  if (ShootingRound* round = ShootingRound::Instance) round->OnCarDestroyed();
}
