// A window the single-dialog service opens and closes.
#pragma once

class IDialog {
 public:
  virtual ~IDialog() = default;
  virtual void DisableHud() = 0;
  virtual void EnableHud() = 0;
};
