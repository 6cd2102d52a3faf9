// The condition behind a kind of badge, and the two conditions of the game: unread system
// mail (a mission reward waits) and unread player mail (a free wheel turn waits).
#pragma once

#include <any>
#include <vector>

#include "ui/MailManager.h"

namespace RedDot {

class RedDotBase {
 public:
  virtual ~RedDotBase() = default;
  // `objs` is passed through for conditions that need it; none of the game's reads it.
  virtual bool ShowRedDot(const std::vector<std::any>* objs) const {
    (void)objs;
    return false;
  }
};

class RedDot_EmailUnReadSystem : public RedDotBase {
 public:
  bool ShowRedDot(const std::vector<std::any>*) const override {
    return MailManager::Instance().bMissionRedDot;
  }
};

class RedDot_EmailUnReadPlayer : public RedDotBase {
 public:
  bool ShowRedDot(const std::vector<std::any>*) const override {
    return MailManager::Instance().bSpinRedDot;
  }
};

}  // namespace RedDot
