// UTF-8 is checked by hand rather than through the JSON library: its parser accepts a
// "\u0000" escape, and a report server must answer such a field, not store it.
#include "request_fields.h"

#include <cstdint>

#include "platform/json.h"

namespace reportd {
namespace {

// The length of the UTF-8 sequence that starts with `lead`, or 0 for a byte that cannot.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::string Field(const platform::Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool IsCleanText(std::string_view text, std::size_t maxBytes) {
  if (text.size() > maxBytes) return false;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = SequenceLength(lead);
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return false;
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and the control characters.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    if (overlong || surrogate || control || code > 0x10FFFF) return false;
    i += static_cast<std::size_t>(length);
  }
  return true;
}

bool HasCleanFields(const platform::Json& object) {
  for (const auto& [key, value] : object.items()) {
    if (!IsCleanText(key) ||
        (value.is_string() && !IsCleanText(value.get_ref<const std::string&>()))) {
      return false;
    }
  }
  return true;
}

}  // namespace reportd
