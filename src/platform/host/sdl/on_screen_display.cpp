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

// Draws on the part `to` of the window, whose top left pixel is out[0]; everything is
// clipped to `clip` (inside `to`).
struct Canvas {
  std::uint32_t* out;
  int pitch;
  PictureScaler::Rect to;
  PictureScaler::Rect clip;

  void fill(int x, int y, int w, int h, std::uint32_t ink) const {
    const int left = std::max(x, clip.x), right = std::min(x + w, clip.x + clip.w);
    const int top = std::max(y, clip.y), bottom = std::min(y + h, clip.y + clip.h);
    for (int row = top; row < bottom; ++row)
      for (int col = left; col < right; ++col) at(col, row) = ink;
  }
  // The picture under the clip at half its brightness, every channel alike.
  void darken() const {
    for (int row = clip.y; row < clip.y + clip.h; ++row)
      for (int col = clip.x; col < clip.x + clip.w; ++col)
        at(col, row) = (at(col, row) >> 1) & 0x7F7F7F7Fu;
  }
  void text(const std::string& line, int x, int y, int scale, std::uint32_t ink) const {
    for (const char c : line) {
      const std::uint8_t* glyph = kTextFont8x14[static_cast<std::uint8_t>(c)];
      for (int gy = 0; gy < kGlyphH; ++gy)
        for (int gx = 0; gx < kGlyphW; ++gx)
          if (glyph[gy] & (0x80 >> gx)) fill(x + gx * scale, y + gy * scale, scale, scale, ink);
      x += kGlyphW * scale;
    }
  }
  std::uint32_t& at(int x, int y) const {
    return out[static_cast<std::ptrdiff_t>(y - to.y) * pitch + (x - to.x)];
  }
};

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

void OnScreenDisplay::paint(const Box& box, std::uint32_t ink, PictureScaler::Rect to,
                            std::uint32_t* out, int pitchPixels) {
  const PictureScaler::Rect& r = box.rect;
  const int left = std::max(r.x, to.x), right = std::min(r.x + r.w, to.x + to.w);
  const int top = std::max(r.y, to.y), bottom = std::min(r.y + r.h, to.y + to.h);
  if (right <= left || bottom <= top) return;
  const Canvas canvas{out, pitchPixels, to, {left, top, right - left, bottom - top}};
  canvas.darken();
  const int s = box.scale;
  const int textX = r.x + kPadding * s;
  int textY = r.y + kPadding * s;
  for (const std::string& line : box.lines) {
    canvas.text(line, textX, textY, s, ink);
    textY += kGlyphH * s;
  }
  if (box.kind == BoxKind::PauseMark) {
    // Two upright bars in the first two character cells.
    const int barW = 3 * s, barH = 10 * s, barTop = r.y + kPadding * s + 2 * s;
    canvas.fill(textX + 2 * s, barTop, barW, barH, ink);
    canvas.fill(textX + 2 * s + barW + 3 * s, barTop, barW, barH, ink);
  }
}
