// A window the single-dialog service opens and closes.
#pragma once

// The tag of a window's close button: the back key closes the top window by clicking it.
inline constexpr const char* kCloseButtonTag = "CloseButton";

class IDialog {
 public:
  virtual ~IDialog() = default;
  virtual void DisableHud() = 0;
  virtual void EnableHud() = 0;
};
