// A chest of the key chest.
#include "economy/OptimalItem.h"

#include "economy/GiftRewardManager.h"
#include "ui/SoundManager.h"

// Deals a reward into a chest and toggles its two looks; a tap reaches the manager with the
// chest's index only while isClaim is false, and Open is what sets it.
void OptimalItem::InitItem(const GameRewardProperty& reward) {
  if (itemIcon) itemIcon->sprite = reward.itemIcon;
  if (descText) descText->text = reward.desc;
  isClaim = false;
  if (Grid) Grid->SetActive(false);
  if (Box) Box->SetActive(true);
}

void OptimalItem::Open() {
  isClaim = true;
  if (Grid) Grid->SetActive(true);
  if (Box) Box->SetActive(false);
}

void OptimalItem::OnClick() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, -1);
  if (isClaim || !optimalReward) return;
  optimalReward->OnClickGift(index);
}
