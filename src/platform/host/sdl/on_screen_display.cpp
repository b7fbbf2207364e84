#include "host/sdl/on_screen_display.h"

#include <algorithm>

#include "types/cp866.h"
#include "types/fonts.h"

namespace {

constexpr int kGlyphW = 8;
constexpr int kGlyphH = 14;
constexpr int kPadding = 4;  // font pixels around the text
constexpr int kMargin = 6;   // font pixels between a box and the picture's edge
constexpr char kPaused[] = "paused";

// Text a size that reads well: a font pixel per 360 rows of window, one at least.
int ScaleFor(PictureScaler::Rect area) {
  return std::max(1, std::min(area.w / 480, area.h / 360));
}

std::vector<std::string> ToCp866(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) out.push_back(cp866::fromUtf8Lossy(line, '?'));
  return out;
}

std::size_t LongestLine(const std::vector<std::string>& lines) {
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  return longest;
}

// The box of lines at scale, no wider than maxWidth (longer lines are cut).
OnScreenDisplay::Box TextBox(OnScreenDisplay::BoxKind kind, std::vector<std::string> lines,
                             int scale, int maxWidth) {
  const int columns = std::max(1, (maxWidth / scale - 2 * kPadding) / kGlyphW);
  for (std::string& line : lines)
    if (static_cast<int>(line.size()) > columns) line.resize(static_cast<std::size_t>(columns));
  OnScreenDisplay::Box box{kind, {}, scale, std::move(lines)};
  box.rect.w = (static_cast<int>(LongestLine(box.lines)) * kGlyphW + 2 * kPadding) * scale;
  box.rect.h = (static_cast<int>(box.lines.size()) * kGlyphH + 2 * kPadding) * scale;
  return box;
}

void FillRect(std::uint32_t* pixels, int pitch, int x, int y, int w, int h, std::uint32_t ink) {
  for (int row = y; row < y + h; ++row) std::fill_n(pixels + row * pitch + x, w, ink);
}

void DrawText(const std::string& text, int x, int y, int scale, std::uint32_t ink,
              std::uint32_t* pixels, int pitch) {
  for (const char c : text) {
    const std::uint8_t* glyph = kTextFont8x14[static_cast<std::uint8_t>(c)];
    for (int gy = 0; gy < kGlyphH; ++gy)
      for (int gx = 0; gx < kGlyphW; ++gx)
        if (glyph[gy] & (0x80 >> gx))
          FillRect(pixels, pitch, x + gx * scale, y + gy * scale, scale, scale, ink);
    x += kGlyphW * scale;
  }
}

}  // namespace

void OnScreenDisplay::showMessage(const std::vector<std::string>& lines, Clock::time_point now) {
  message_ = ToCp866(lines);
  messageEnds_ = now + kMessageTime;
}

void OnScreenDisplay::showHelp(const std::vector<std::string>& lines) {
  help_ = ToCp866(lines);
}

void OnScreenDisplay::expire(Clock::time_point now) {
  if (!message_.empty() && now >= messageEnds_) message_.clear();
}

std::optional<OnScreenDisplay::Clock::time_point> OnScreenDisplay::nextChange() const {
  if (message_.empty()) return std::nullopt;
  return messageEnds_;
}

// The message at the picture's top left, the pause mark at its top right, the help in the
// middle of the window at the largest scale at which it fits.
std::vector<OnScreenDisplay::Box> OnScreenDisplay::layout(PictureScaler::Rect area, int width,
                                                          int height) const {
  std::vector<Box> boxes;
  const int scale = ScaleFor(area);
  const int margin = kMargin * scale;
  const int room = area.w - 2 * margin;
  if (paused_) {
    Box mark = TextBox(BoxKind::PauseMark, {std::string("   ") + kPaused}, scale, room);
    mark.rect.x = area.x + area.w - margin - mark.rect.w;
    mark.rect.y = area.y + margin;
    boxes.push_back(mark);
  }
  if (!message_.empty()) {
    Box message = TextBox(BoxKind::Message, message_, scale, room);
    message.rect.x = area.x + margin;
    message.rect.y = area.y + margin;
    boxes.push_back(message);
  }
  if (!help_.empty()) {
    int helpScale = scale;
    while (helpScale > 1 &&
           ((static_cast<int>(LongestLine(help_)) * kGlyphW + 2 * kPadding) * helpScale > width ||
            (static_cast<int>(help_.size()) * kGlyphH + 2 * kPadding) * helpScale > height))
      --helpScale;
    Box help = TextBox(BoxKind::Help, help_, helpScale, width);
    help.rect.x = std::max(0, (width - help.rect.w) / 2);
    help.rect.y = std::max(0, (height - help.rect.h) / 2);
    boxes.push_back(help);
  }
  for (Box& box : boxes) {  // clipped to the window
    box.rect.w = std::min(box.rect.w, width - box.rect.x);
    box.rect.h = std::min(box.rect.h, height - box.rect.y);
  }
  return boxes;
}

void OnScreenDisplay::paint(const Box& box, std::uint32_t ink, std::uint32_t* pixels,
                            int pitchPixels) {
  const PictureScaler::Rect& r = box.rect;
  if (r.empty()) return;
  // The picture under the box at half its brightness, every channel alike.
  for (int y = r.y; y < r.y + r.h; ++y) {
    std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitchPixels;
    for (int x = r.x; x < r.x + r.w; ++x) row[x] = (row[x] >> 1) & 0x7F7F7F7Fu;
  }
  // Lines are cut to the box, so that nothing is drawn past its (clipped) edges.
  const int s = box.scale;
  const int textX = r.x + kPadding * s;
  int textY = r.y + kPadding * s;
  const int columns = std::max(0, (r.w - kPadding * s) / (kGlyphW * s));
  const int rows = std::max(0, (r.h - kPadding * s) / (kGlyphH * s));
  for (int i = 0; i < std::min(rows, static_cast<int>(box.lines.size())); ++i) {
    std::string line = box.lines[static_cast<std::size_t>(i)];
    if (static_cast<int>(line.size()) > columns) line.resize(static_cast<std::size_t>(columns));
    DrawText(line, textX, textY, s, ink, pixels, pitchPixels);
    textY += kGlyphH * s;
  }
  if (box.kind == BoxKind::PauseMark && rows > 0 && columns >= 3) {
    // Two upright bars in the first two character cells.
    const int barW = 3 * s, barH = 10 * s, top = r.y + kPadding * s + 2 * s;
    FillRect(pixels, pitchPixels, textX + 2 * s, top, barW, barH, ink);
    FillRect(pixels, pitchPixels, textX + 2 * s + barW + 3 * s, top, barW, barH, ink);
  }
}
