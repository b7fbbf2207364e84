/*
 * Splits a query string into parameters and keeps those that set up a run. The split comes before
 * percent-decoding, so a "%26" or "%3D" inside a value becomes text and not a separator.
 */
#include "host/web/page_address.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%2B" and the like as their bytes; a "%" not followed by two hexadecimal digits stays.
std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bound lets an escape end exactly at the text's end. "%2B" gives 2 and 11, so 2 * 16 + 11
    // = 43, a "+".
    const int high = text[i] == '%' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
    if (low >= 0) {
      out.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace

PageAddress ParsePageAddress(std::string_view query) {
  if (query.starts_with('?')) query.remove_prefix(1);
  PageAddress address;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view parameter = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    const std::size_t eq = parameter.find('=');
    const std::string name = PercentDecoded(parameter.substr(0, eq));
    const std::string value =
        eq == std::string_view::npos ? std::string() : PercentDecoded(parameter.substr(eq + 1));
    // A repeated start replaces the earlier one, and without "=" it is set but empty; paused
    // counts whatever its value, even as "paused=0".
    if (name == "start") address.start = value;
    if (name == "paused") address.paused = true;
  }
  return address;
}
