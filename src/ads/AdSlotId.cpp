// The advertising account id, read from the settings.
#include "ads/AdSlotId.h"

#include "platform/app_settings.h"

std::string AdSlotId::appId() { return platform::AppSettings::Current().GetString("ads.appId"); }
