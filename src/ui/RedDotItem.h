// A badge on a button: lit while any of its kinds answers true, redrawn when a flag writer
// notifies one of them.
#pragma once

#include <vector>

#include "platform/node.h"
#include "ui/RedDotType.h"

namespace RedDot {

class RedDotItem : public platform::Behaviour {
 public:
  platform::Node* Go_RedDot = nullptr;
  std::vector<RedDotType> redDotTypes;
  bool bCachedRedDot = false;

  void Start() override;
  void OnDestroy() override;
  // Shows or hides the badge; unless forced, only when the state changed.
  void SetData(bool on, bool force);
};

}  // namespace RedDot
