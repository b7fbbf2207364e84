/*
 * Copies text byte by byte and replaces the markup characters, so the bytes of a multi-byte UTF-8
 * character pass through unchanged; a<b becomes a&lt;b in both modes.
 */
#include "host/markup_text.h"

std::string EscapeMarkup(std::string_view text, Markup markup) {
  const bool quotes = markup == Markup::Html;
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += quotes ? "&quot;" : "\"";
        break;
      case '\'':
        escaped += quotes ? "&#39;" : "'";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}
