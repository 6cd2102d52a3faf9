// The badge flags of the run.
#include "ui/MailManager.h"

namespace RedDot {

MailManager& MailManager::Instance() {
  static MailManager instance;
  return instance;
}

void MailManager::Reset() { Instance() = MailManager{}; }

}  // namespace RedDot
