// A reusable text buffer for the amount texts: it keeps its capacity between texts, so
// building a text allocates nothing until the finished string is taken.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class TextBuilder {
 public:
  explicit TextBuilder(std::size_t capacity = 64) { text_.reserve(capacity); }

  void Clear() { text_.clear(); }
  void Append(std::string_view text) { text_.append(text); }
  void AppendInteger(long long value);
  // The value rounded half-to-even to a whole number: "0" for zero, a leading "-" when
  // negative, no digit grouping.
  void AppendRounded(double value);
  // At most decimal_number decimals: the value is scaled by 10 per decimal while it is below
  // 1,000,000, rounded half-to-even, and written without trailing zero decimals (nor a point
  // with nothing after it).
  void AppendFixed(double value, int decimal_number);

  std::string_view View() const { return text_; }
  std::string ToString() const { return text_; }

 private:
  std::string text_;
};
