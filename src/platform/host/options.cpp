/*
 * Turns the command line into HostOptions in one pass over the arguments. ParseHostOptions resets
 * the result and hands host options to one OptionParser, whose parse() splits an argument at the
 * first = and calls the handler for its name. Handlers check the value with the small parsers at
 * the top, which take the whole text or refuse it, and store it once it has passed. The first
 * refusal puts its reason in error and ends the pass. Times are kept as whole microseconds.
 */
#include "host/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "host/key_names.h"
#include "types/decimal_real.h"

namespace {

// Longest time an option may name: about four months, far beyond any run.
constexpr double kMaxSeconds = 1e7;

// Digits with an optional fraction ("95", "95.5", ".5", "5."); no sign, no exponent.
bool IsPlainDecimal(std::string_view text) {
  // With several points the split is at the first: 1.2.3 leaves 2.3 as the fraction, and its point
  // fails the digit test.
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  auto digits = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // all_of is true for an empty range, which lets .5 and 5. through; the size test is there to
  // refuse a lone point and the empty text.
  return whole.size() + fraction.size() > 0 && digits(whole) && digits(fraction);
}

// Writes us only on success: 95.5 gives 95500000. Text finer than a microsecond is rounded to the
// nearest one, so a tiny positive time can come out as 0.
bool ParseSeconds(std::string_view text, std::uint64_t& us) {
  if (!IsPlainDecimal(text)) return false;
  const std::optional<double> seconds = DecimalToDouble(text);
  // The limit has to come before the conversion: 1e7 seconds are 1e13 microseconds, well inside
  // the long long that llround returns, while an unbounded value could overflow it.
  if (!seconds || *seconds > kMaxSeconds) return false;
  us = static_cast<std::uint64_t>(std::llround(*seconds * 1e6));
  return true;
}

// from_chars skips no spaces and takes no plus sign, and the ptr test refuses leftovers such as
// the a in 12a. A number too large for Int is an error in ec. A signed Int still accepts a minus,
// so callers check the range.
template <typename Int>
bool ParseDecimal(std::string_view text, Int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// "SECONDS", "scene:N" or "scene:N+SECONDS", N one of sceneCount scenes.
bool ParseMoment(std::string_view text, int sceneCount, RunMoment& when) {
  constexpr std::string_view kScene = "scene:";
  if (!text.starts_with(kScene)) {
    // Scene 0 marks a moment counted from the start of the run, which is why scene:0 is refused
    // below.
    when.scene = 0;
    return ParseSeconds(text, when.offsetUs);
  }
  text.remove_prefix(kScene.size());
  // scene:3+1.5 gives scene 3 and offset 1500000. Without a plus, substr(0, npos) is the whole
  // number and the offset stays 0; a plus with nothing after it is refused.
  const std::size_t plus = text.find('+');
  when.offsetUs = 0;
  if (plus != std::string_view::npos && !ParseSeconds(text.substr(plus + 1), when.offsetUs))
    return false;
  // when may already be partly filled when this fails, so callers parse into a local and copy it
  // on success.
  return ParseDecimal(text.substr(0, plus), when.scene) && when.scene >= 1 &&
         when.scene <= sceneCount;
}

// Holds references to the caller's options and error, so both must outlive it. The handlers read
// name_, value_ and hasValue_, which parse() sets afresh for each argument.
class OptionParser {
 public:
  OptionParser(int sceneCount, HostOptions& options, std::string& error)
      : sceneCount_(sceneCount), options_(options), error_(error) {}

  bool parse(std::string_view arg) {
    // Only the first = separates, so a value may hold more of them: --record=a=b.gif names the
    // file a=b.gif.
    const std::size_t eq = arg.find('=');
    name_ = arg.substr(0, eq);
    hasValue_ = eq != std::string_view::npos;
    value_ = hasValue_ ? arg.substr(eq + 1) : std::string_view();
    if (name_ == "--headless") return flag([&] { options_.host = HostKind::Headless; });
    if (name_ == "--realtime")
      return flag([&] {
        options_.host = HostKind::Headless;
        options_.realtime = true;
      });
    if (name_ == "--mute") return flag([&] { options_.mute = true; });
    if (name_ == "--help") return flag([&] { options_.help = true; });
    if (name_ == "--record") return recording();
    if (name_ == "--audio") return path(options_.audioPath);
    if (name_ == "--subtitles") return path(options_.subtitlesPrefix);
    if (name_ == "--screenshot") return screenshot();
    if (name_ == "--press") return press();
    if (name_ == "--seed") return seed();
    if (name_ == "--drive") return drive();
    if (name_ == "--time-limit") return timeLimit();
    if (name_ == "--start") return start();
    if (name_ == "--fullscreen") return flag([&] { options_.fullscreen = true; });
    if (name_ == "--window") return windowSize();
    return fail("unknown option " + std::string(name_));
  }

 private:
  bool fail(const std::string& reason) {
    error_ = reason;
    return false;
  }

  bool badValue(std::string_view expected) {
    return fail(std::string(name_) + "=" + std::string(value_) + ": " + std::string(expected));
  }

  bool badMoment() {
    return badValue("WHEN is seconds (0.5) or scene:N or scene:N+SECONDS, N from 1 to " +
                    std::to_string(sceneCount_));
  }

  // Refuses even an empty value, as in --mute=. set runs after that test, so a refused flag leaves
  // options as they were.
  template <typename Set>
  bool flag(Set set) {
    if (hasValue_) return fail(std::string(name_) + " takes no value");
    set();
    return true;
  }

  bool needValue() {
    if (hasValue_ && !value_.empty()) return true;
    return fail(std::string(name_) + " needs a value (" + std::string(name_) + "=...)");
  }

  bool path(std::string& target) {
    if (!needValue()) return false;
    target = value_;
    return true;
  }

  // The recording's format follows the file's extension, checked with the other outputs.
  bool recording() {
    // Goes through a local because recordPaths grows by one file per option. The comparison is by
    // spelling: a.gif twice is refused here, a.gif and ./a.gif are not.
    std::string file;
    if (!path(file)) return false;
    if (std::find(options_.recordPaths.begin(), options_.recordPaths.end(), file) !=
        options_.recordPaths.end())
      return badValue("the file is named twice");
    options_.recordPaths.push_back(file);
    return true;
  }

  // WHEN:FILE; a scene moment has a colon of its own.
  bool screenshot() {
    if (!needValue()) return false;
    // For a scene moment the search starts after scene: so that its own colon is not taken as the
    // separator. scene:2+0.5:a.png splits into scene:2+0.5 and a.png; later colons stay in the
    // file name, so 3:a:b.png names a:b.png at 3 seconds.
    const std::size_t from = value_.starts_with("scene:") ? std::string_view("scene:").size() : 0;
    const std::size_t colon = value_.find(':', from);
    ScheduledShot shot;
    if (colon == std::string_view::npos || colon + 1 == value_.size())
      return badValue("expected WHEN:FILE.png");
    if (!ParseMoment(value_.substr(0, colon), sceneCount_, shot.when)) return badMoment();
    shot.path = value_.substr(colon + 1);
    shot.text = value_;
    options_.screenshots.push_back(shot);
    return true;
  }

  // KEY@WHEN; the key may itself be "@".
  bool press() {
    if (!needValue()) return false;
    // The last @ separates, since a moment contains none: @@2 is the key @ at 2 seconds. With @2
    // the only @ is at 0, which leaves no key, and it is refused.
    const std::size_t at = value_.rfind('@');
    if (at == std::string_view::npos || at == 0) return badValue("expected KEY@WHEN");
    ScheduledPress scheduled;
    std::optional<HostEvent> event = KeyEventForName(value_.substr(0, at));
    if (!event)
      return badValue("unknown key (a character such as + or s or Ы, or Esc, Space, Enter, ...)");
    if (!ParseMoment(value_.substr(at + 1), sceneCount_, scheduled.when)) return badMoment();
    scheduled.event = *event;
    scheduled.text = value_;
    options_.presses.push_back(scheduled);
    return true;
  }

  bool seed() {
    std::uint32_t value = 0;
    if (!needValue()) return false;
    // The 32-bit type sets the range: 4294967296 no longer fits and fails. options_.seed is
    // optional, so --seed=0 stays distinct from no seed at all.
    if (!ParseDecimal(value_, value)) return badValue("expected a number from 0 to 4294967295");
    options_.seed = value;
    return true;
  }

  bool drive() {
    if (!needValue()) return false;
    // The size test comes first, so the two index reads are within the text; it also refuses a
    // bare C: with no path. C:/data maps to /data.
    if (value_.size() < 3 || (value_[0] != 'C' && value_[0] != 'c') || value_[1] != ':')
      return badValue("expected C:PATH (only drive C: can be mapped)");
    options_.driveCPath = value_.substr(2);
    return true;
  }

  bool timeLimit() {
    std::uint64_t us = 0;
    if (!needValue()) return false;
    // The zero test is made after rounding, so 0.0000001, a tenth of a microsecond, is refused
    // along with 0.
    if (!ParseSeconds(value_, us) || us == 0)
      return badValue("expected a positive number of seconds");
    options_.timeLimitUs = us;
    return true;
  }

  bool start() {
    RunMoment when;
    if (!needValue()) return false;
    if (!ParseMoment(value_, sceneCount_, when)) return badMoment();
    options_.start = when;
    options_.startText = value_;
    return true;
  }

  // WxH in pixels, no smaller than the window can be made.
  bool windowSize() {
    if (!needValue()) return false;
    const std::size_t x = value_.find('x');
    WindowSize size;
    if (x == std::string_view::npos || !ParseDecimal(value_.substr(0, x), size.width) ||
        !ParseDecimal(value_.substr(x + 1), size.height))
      return badValue("expected WIDTHxHEIGHT in pixels (1280x960)");
    // Both limits are inclusive: 320x240 and 16384x16384 pass. A negative side, which ParseDecimal
    // reads into an int, is caught by the minimum.
    if (size.width < kMinWindowSize.width || size.height < kMinWindowSize.height ||
        size.width > kMaxWindowSide || size.height > kMaxWindowSide)
      return badValue("the window is " + std::to_string(kMinWindowSize.width) + "x" +
                      std::to_string(kMinWindowSize.height) + " at least and " +
                      std::to_string(kMaxWindowSide) + " pixels at most each way");
    options_.windowSize = size;
    return true;
  }

  int sceneCount_;
  HostOptions& options_;
  std::string& error_;
  // Views into the argument given to parse(), valid while that string lives; text that is kept
  // goes into options as std::string copies.
  std::string_view name_;
  std::string_view value_;
  bool hasValue_ = false;
};

}  // namespace

bool ParseHostOptions(const std::vector<std::string>& args, int sceneCount, HostOptions& options,
                      std::string& error) {
  // Clears what an earlier call left; without it the lists would grow from call to call. On
  // failure options holds what was read before the bad argument.
  options = HostOptions{};
  OptionParser parser(sceneCount, options, error);
  for (const std::string& arg : args) {
    if (!arg.starts_with("--")) {
      options.programArgs.push_back(arg);
    } else if (!parser.parse(arg)) {
      return false;
    } else {
      options.hostArgs.push_back(arg);
    }
  }
  return true;
}

// The limits and defaults are written out by hand in the text, so a change to kMinWindowSize, or
// to the options parse() knows, has to be repeated here; only the scene count is filled in.
std::string HostUsage(int sceneCount) {
  return "usage: quintor [host options] [step] [delay]\n"
         "\n"
         "The program's own arguments: step (pointer steps per glide, 30) and delay (ms between\n"
         "actions, 1000); /? prints the program's usage. Host options begin with --:\n"
         "\n"
         "  --headless              no window: render with the virtual clock, as fast as drawing\n"
         "  --realtime              headless with the real clock\n"
         "  --record=FILE           record the run (repeatable), by the file's extension: "
         "FILE.gif\n"
         "                          an animated GIF; FILE.mp4 (H.264, AAC) or FILE.webm (VP9,\n"
         "                          Opus) a video with the sound, chapters and both subtitle\n"
         "                          tracks; FILE.html a lecture page with its FILE.webm beside it\n"
         "  --audio=FILE.wav        record the speaker as a WAV file (44100 Hz, mono, 16-bit)\n"
         "  --subtitles=PREFIX      the captions as PREFIX.ru.vtt and PREFIX.en.vtt\n"
         "  --screenshot=WHEN:FILE.png  save the picture at WHEN (repeatable)\n"
         "  --press=KEY@WHEN        press KEY at WHEN (repeatable); KEY is a character (+ - s Ы)\n"
         "                          or Esc Space Enter Tab Backspace Up Down Left Right Home End\n"
         "                          PgUp PgDn Ins Del F1-F10 PrtSc\n"
         "  --seed=N                random seed (headless runs use 1)\n"
         "  --drive=C:PATH          host directory of drive C: (default: the working directory)\n"
         "  --time-limit=SECONDS    end a virtual-clock run after this much machine time (14400)\n"
         "  --start=WHEN            run ahead on the virtual clock, showing and recording\n"
         "                          nothing, until WHEN; then go on as a run from the start\n"
         "                          would (recordings start at WHEN; seed 1 unless --seed)\n"
         "  --fullscreen            open the window in full screen\n"
         "  --window=WxH            the window's size (at least 320x240; default: the largest\n"
         "                          multiple of 640x480 that fits the display)\n"
         "  --mute                  no sound from the speaker (recordings still get it)\n"
         "  --help                  this text\n"
         "\n"
         "WHEN is seconds of the run's clock (0.5), scene:N (when scene N of " +
         std::to_string(sceneCount) +
         " starts) or\n"
         "scene:N+SECONDS. Recordings and screenshots get their names only when complete; a\n"
         "failed run leaves the old files.\n"
         "\n"
         "Keys of the window (the lecture never sees them): PgDn the next scene, PgUp the\n"
         "start of the scene playing (the scene before within its first 2 s), Home the\n"
         "lecture from its start, P or Pause pauses and resumes, M the sound off and on,\n"
         "F11 or Alt+Enter full screen, F12 or PrtSc saves the picture in the pictures\n"
         "folder, F1 or ? shows the keys. The lecture's own keys keep their meaning: Esc\n"
         "quits, + and - make it faster or slower, Space cuts a pause short, S switches the\n"
         "sound effects.\n"
         "\n"
         "Exit codes:\n"
         "  0        the lecture ended, or Esc, the usage text, no window file, a bad script\n"
         "  1        no graphics: no display, or the graphics driver or mode failed\n"
         "  7        the graphics state stack was popped when empty\n"
         "  2-6, 15, 16, 100-105, 152, 156\n"
         "           a DOS I/O error the program did not test (\"Runtime error N.\"): 2 file not\n"
         "           found, 3 path not found, 4 too many open files, 5 access denied, 6 invalid\n"
         "           handle, 15 invalid drive, 16 removing the current directory, 100 disk read\n"
         "           error, 101 disk write error, 102 file not assigned, 103 file not open,\n"
         "           104 not open for input, 105 not open for output, 152 drive not ready,\n"
         "           156 seek error\n"
         "  64       a bad host option, two outputs naming one file, a drive directory that\n"
         "           cannot be used or that another run uses, or a --start the run never\n"
         "           reached\n"
         "  69       the window was lost (its X connection closed, or it was destroyed)\n"
         "  70       an internal error, or too few file descriptors (ulimit -n)\n"
         "  73       an output (--record, --audio, --subtitles, --screenshot) cannot be created\n"
         "           or written, or --record names a kind of file it cannot make\n"
         "  124      the run reached its --time-limit\n"
         "  128 + N  the run was ended by signal N: 129 SIGHUP, 130 SIGINT, 131 SIGQUIT,\n"
         "           143 SIGTERM, 141 SIGPIPE (the reader of its messages went away)\n";
}
