// The text fields of a decoded request object, read and checked before anything of the
// request reaches storage.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/json_fwd.h"

namespace reportd {

// Longer than any id, amount or description the game sends.
inline constexpr std::size_t kMaxFieldBytes = 256;

// The string member `key` of `object`, or "" when it is missing or not a string.
std::string Field(const platform::Json& object, const char* key);

// Valid UTF-8 of at most `maxBytes` with no control character (C0, DEL or C1).
bool IsCleanText(std::string_view text, std::size_t maxBytes = kMaxFieldBytes);

// Whether every string member of `object` is clean text: one check for all fields, so that
// both storage backends see the same texts and refuse none of them.
bool HasCleanFields(const platform::Json& object);

}  // namespace reportd
