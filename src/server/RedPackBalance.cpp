// Red-pack balance in fen over its saved yuan value.
#include "server/RedPackBalance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/ActionManagerExtension.h"
#include "platform/log.h"
#include "platform/settings_store.h"

namespace {

// 80,000 yuan: below it the saved float reads back to the same fen.
constexpr long long kMaxFen = 8'000'000;

}  // namespace

long long RedPackBalance::Fen() {
  const float yuan = platform::SettingsStore::Current().GetFloat(kKey, 0.0f);
  if (!std::isfinite(yuan) || yuan <= 0.0f) return 0;
  return std::llround(static_cast<double>(yuan) * 100.0);
}

// Dividing by 100.0 keeps the fen: 1205 is saved as 12.05. The value is stored before the event is
// posted, so a view that reads Fen() in answer to it gets the new balance.
void RedPackBalance::Save(long long fen, const void* sender) {
  platform::SettingsStore::Current().SetFloat(kKey, static_cast<float>(fen / 100.0));
  ActionManagerExtension::PostActionEvent(sender, ActionEnums::ActionID::RefreshUIRedPack);
}

void RedPackBalance::Credit(long long fen, const void* sender) {
  if (fen <= 0) return;
  const long long total = Fen() + fen;
  if (total > kMaxFen) {
    platform::Log::Error("red pack: a credit of " + std::to_string(fen) +
                         " fen would pass the largest balance");
  }
  // A credit past the limit is logged and the balance stops at the limit: 7,999,990 plus 30 is
  // saved as 8,000,000.
  Save(std::min(total, kMaxFen), sender);
}

bool RedPackBalance::Debit(long long fen, const void* sender) {
  const long long balance = Fen();
  // A debit of the exact balance is allowed and leaves 0; zero and negative amounts are refused,
  // so a debit can't raise the balance.
  if (fen <= 0 || balance < fen) return false;
  Save(balance - fen, sender);
  return true;
}

std::string RedPackBalance::TwoDecimals(long long fen) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", fen / 100, fen % 100);
  return text;
}

std::string RedPackBalance::YuanText(long long fen) {
  std::string text = TwoDecimals(fen);
  while (text.back() == '0') text.pop_back();
  // The loop stops at the point, so zeros of the whole part survive: 1000 goes from "10.00" to
  // "10." to "10".
  if (text.back() == '.') text.pop_back();
  return text;
}

std::optional<long long> RedPackBalance::ParseHundredths(std::string_view text) {
  long long whole = 0;
  std::size_t i = 0;
  std::size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    // Checked before the multiplication, so a long run of digits is turned away well before
    // `whole` could overflow.
    if (whole > kMaxFen / 100) return std::nullopt;
    whole = whole * 10 + (text[i] - '0');
  }
  long long fraction = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    int places = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
      if (places < 2) fraction = fraction * 10 + (text[i] - '0');
      ++places;
    }
    if (places == 1) fraction *= 10;
  }
  // At least one digit is needed on either side of the point: ".5" gives 50 and "5." gives 500,
  // while "." and an empty text give nothing.
  if (digits == 0 || i != text.size() || whole > kMaxFen / 100) return std::nullopt;
  return whole * 100 + fraction;
}
