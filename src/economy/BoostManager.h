// The boost shop: a dialog of offers that pay the earnings of one to thirty days at once
// for diamonds.
#pragma once

#include <vector>

#include "core/IDialog.h"
#include "core/Singleton.h"
#include "economy/BoostProperty.h"

class BoostManager : public Singleton<BoostManager>, public IDialog {
 public:
  platform::Node* transform_hub = nullptr;
  platform::Node* Transform_Panel = nullptr;
  // One view per row of the boost table, set up by the scene builder.
  std::vector<BoostProperty*> boost_views;

  // Opening works out every offer from the current earnings.
  void EnableHud() override;
  void DisableHud() override;
  // Close button: tap sound, then closes.
  void InteractClose();

 private:
  bool isOpen_ = false;
};
