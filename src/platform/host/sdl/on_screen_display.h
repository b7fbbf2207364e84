#pragma once
// What the window tells the viewer, drawn over the picture and never into the emulated
// screen, so that screenshots and recordings stay the lecture's: a message of a line or two
// (the scene jumped to, the speed, a key with nothing to do, where a screenshot went), which
// goes after kMessageTime; the pause mark, which stays while paused; and the help, over the
// middle until it is hidden. Text is drawn in the text mode's 8x14 font, scaled with the
// window, in boxes that darken the picture under them.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/sdl/picture_scaler.h"

class OnScreenDisplay {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kMessageTime{1500};

  enum class BoxKind { Message, PauseMark, Help };
  struct Box {
    BoxKind kind = BoxKind::Message;
    PictureScaler::Rect rect;
    int scale = 1;                   // window pixels per font pixel
    std::vector<std::string> lines;  // CP866

    bool operator==(const Box&) const = default;
  };

  // Lines in UTF-8, shown from now on in place of the message before.
  void showMessage(const std::vector<std::string>& lines, Clock::time_point now);
  void setPaused(bool paused) { paused_ = paused; }
  void showHelp(const std::vector<std::string>& lines);
  void hideHelp() { help_.clear(); }
  bool helpShown() const { return !help_.empty(); }

  // Takes the message away once its time is over.
  void expire(Clock::time_point now);
  // When the message's time is over; none when nothing shown goes by itself.
  std::optional<Clock::time_point> nextChange() const;

  // The boxes over the picture's area of a window width x height pixels, in drawing order.
  std::vector<Box> layout(PictureScaler::Rect area, int width, int height) const;
  // Draws what lies of box in the part `to` of the window over the picture already in out
  // (32-bit values with 8-bit channels, rows pitchPixels apart, out[0] being to's top left):
  // the picture darkened, the text and marks in ink.
  static void paint(const Box& box, std::uint32_t ink, PictureScaler::Rect to, std::uint32_t* out,
                    int pitchPixels);

 private:
  std::vector<std::string> message_;
  Clock::time_point messageEnds_{};
  bool paused_ = false;
  std::vector<std::string> help_;
};
