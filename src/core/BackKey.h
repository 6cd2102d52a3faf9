// The phone's back key (Esc on the desktop) closes the window on top: it clicks the close
// button a finger could reach that is drawn last, so the window closes as a tap on it would.
#pragma once

#include "platform/node.h"

class BackKey : public platform::Behaviour {
 public:
  void Update() override;

  // Clicks the top window's close button; false when no window shows one.
  static bool CloseTopWindow();
};
