#pragma once
// Length-prefixed string of at most N CP866 characters: one length byte, then the
// characters. Trivially copyable so it can sit inside packed records; assignment
// truncates to N.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

template <std::size_t N>
struct PStr {
  static_assert(N >= 1 && N <= 255, "a length byte holds at most 255");
  std::uint8_t len = 0;
  char chars[N];

  PStr() = default;
  // NOLINTNEXTLINE: implicit by design, like the language's strings
  PStr(std::string_view s) { assign(s); }
  PStr& operator=(std::string_view s) {
    assign(s);
    return *this;
  }

  void assign(std::string_view s) {
    len = static_cast<std::uint8_t>(std::min(s.size(), N));
    // s may be a view of this very string; an empty one may have no characters at all.
    if (len > 0) std::memmove(chars, s.data(), len);
  }
  std::string_view view() const { return {chars, len}; }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT
  std::size_t size() const { return len; }
  bool empty() const { return len == 0; }
};
