/*
 * Changes the scales, justification and angle that the stroked-text renderer reads from the shared
 * font state, and reads them back as a record. Choosing a font goes through loadFont and then sets
 * both scales. Scale changes end in setTextJustify, which also keeps the graphics library's
 * justification in step with the stored pair.
 */
#include "fonts/text_settings.h"

#include <string_view>

#include "fonts/font_loader.h"
#include "fonts/font_math.h"
#include "fonts/font_state.h"
#include "graph/graph.h"

namespace {

bool SameUpperCased(std::string_view upper, std::string_view name) {
  if (upper.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Only a to z are raised, by the ASCII distance of 32; other characters must match as they
    // are.
    const char c = name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 32) : name[i];
    if (upper[i] != c) return false;
  }
  return true;
}

// The registry index of the loaded font: 0 for the built-in font, otherwise the first
// entry whose upper-cased name equals the first four characters of the loaded file name,
// 10 when none does.
std::int16_t LoadedIndex() {
  const std::string_view name = fonts.loadedFont.loadedName;
  if (name == "DEFAULT.CHR") return 0;
  for (int i = 1; i < kFontRegistrySize; ++i) {
    if (SameUpperCased(name.substr(0, 4), fontRegistry[static_cast<std::size_t>(i)])) {
      return static_cast<std::int16_t>(i);
    }
  }
  return kFontRegistrySize;
}

}  // namespace

void resetText() {
  // With the name empty, fileFontLoaded is false and the stroked renderer draws nothing until a
  // font is loaded again.
  fonts.loadedFont.loadedName = "";
  fonts.textSettings = TextSettings{};
}

void selectFont(int index, int direction, int size) {
  if (index < 0 || index >= kFontRegistrySize) return;
  loadFont(fontRegistry[static_cast<std::size_t>(index)]);
  if (index == 0) SetTextStyle(DefaultFont, direction, size);
  // Size 4 gives scale 1.0, size 6 gives 1.5. This is done even if the font could not be loaded.
  fonts.textSettings.xScale = size / 4.0;
  fonts.textSettings.yScale = size / 4.0;
  // Other directions leave the stored angle unchanged.
  if (direction == 1) fonts.textSettings.angle = 90;
}

void setCharScale(double xs, double ys) {
  fonts.textSettings.xScale = xs;
  fonts.textSettings.yScale = ys;
  setTextJustify(fonts.textSettings.horizJustify, fonts.textSettings.vertJustify);
}

void setCharRatio(int multX, int divX, int multY, int divY) {
  const TextSettings& t = fonts.textSettings;
  // Each axis is decided separately: ratios 3 / 2 and 5 / 0 set xScale to 1.5 and keep yScale.
  setCharScale(divX != 0 ? static_cast<double>(multX) / divX : t.xScale,
               divY != 0 ? static_cast<double>(multY) / divY : t.yScale);
}

void setTextJustify(int h, int v) {
  TextSettings& t = fonts.textSettings;
  if (h >= 0 && h <= 2) t.horizJustify = static_cast<std::int16_t>(h);
  if (v >= 0 && v <= 2) t.vertJustify = static_cast<std::int16_t>(v);
  // Passes on the stored pair rather than h and v, so a rejected value never reaches the library.
  SetTextJustify(t.horizJustify, t.vertJustify);
}

void setTextAngle(int deg) {
  fonts.textSettings.angle = static_cast<std::int16_t>(deg);
}

TextSettingsRecord getTextSettings() {
  const TextSettings& t = fonts.textSettings;
  // The sizes are rounded scales, not the size given to selectFont: size 6 is stored as 1.5 and
  // read back as 2.
  return {LoadedIndex(),        t.horizJustify,
          t.vertJustify,        static_cast<std::int16_t>(t.angle == 90 ? 1 : 0),
          roundInt16(t.xScale), t.angle,
          roundInt16(t.xScale), roundInt16(t.yScale)};
}
