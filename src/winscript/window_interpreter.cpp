/*
 * Plays a section by parsing a block, drawing its picture and using up its commands from the front
 * of the list, until the parser reports the section's end. The steps share windowScript:
 * ParseNextWindow fills it, DrawWindowImage builds the picture from it, and the commands copy that
 * picture to the screen. The script must be open before a section is run. Around each command the
 * host is told when a caption appears or goes.
 */
#include "winscript/window_interpreter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "announce/announcements.h"
#include "demo/pacing.h"
#include "graph/graph.h"
#include "machine/machine.h"
#include "regions/graph_state_stack.h"
#include "winscript/window_effects.h"
#include "winscript/window_image.h"
#include "winscript/window_script.h"
#include "winscript/window_words.h"

namespace {

constexpr std::uint16_t kLongestWaitMs = 65535;

// The arguments of a command, converted word by word.
class Arguments {
 public:
  explicit Arguments(std::string_view text) : rest_(text) {}
  // The word is taken off rest_ whether or not it converts, so "x 400" gives nothing first and
  // then 400.
  std::optional<std::int32_t> Next(std::int32_t lo, std::int32_t hi) {
    return ParseInteger(FirstWord(rest_, &rest_), lo, hi);
  }

 private:
  std::string_view rest_;
};

// "low [high]" of an effect command: each 0 when missing or not a number.
void SetClickRange(Arguments& args) {
  windowScript.soundLow = static_cast<std::uint16_t>(args.Next(0, UINT16_MAX).value_or(0));
  windowScript.soundHigh = static_cast<std::uint16_t>(args.Next(0, UINT16_MAX).value_or(0));
}

// Without both coordinates the window stays put. "40 60" alone means one step and no wait, as
// MoveWindow waits just between steps.
void Move(Arguments& args) {
  const auto x = args.Next(INT16_MIN, INT16_MAX);
  const auto y = args.Next(INT16_MIN, INT16_MAX);
  if (!x || !y) return;
  const auto steps = args.Next(INT16_MIN, INT16_MAX).value_or(1);
  const auto ms = args.Next(0, UINT16_MAX).value_or(0);
  MoveWindow(*x, *y, steps, static_cast<std::uint16_t>(ms));
}

void Run(WindowCommand command, Arguments& args) {
  switch (command) {
    case WindowCommand::Show:
      ShowWindow();
      break;
    case WindowCommand::Hide:
      HideWindow();
      break;
    case WindowCommand::Wait:
      TimedWait(kLongestWaitMs);
      break;
    case WindowCommand::Pause:
      if (const auto ms = args.Next(0, UINT16_MAX)) TimedWait(static_cast<std::uint16_t>(*ms));
      break;
    case WindowCommand::ZigzagShow:
      SetClickRange(args);
      ZigzagShow();
      break;
    case WindowCommand::ZigzagHide:
      SetClickRange(args);
      ZigzagHide();
      break;
    case WindowCommand::SpiralShow:
      SetClickRange(args);
      SpiralShow();
      break;
    case WindowCommand::SpiralHide:
      SetClickRange(args);
      SpiralHide();
      break;
    case WindowCommand::Move:
      Move(args);
      break;
    case WindowCommand::Break:
      WindowScriptClose();
      pc().halt(0);
  }
}

bool MayShow(WindowCommand command) {
  return command == WindowCommand::Show || command == WindowCommand::ZigzagShow ||
         command == WindowCommand::SpiralShow || command == WindowCommand::Move;
}

// Tells the host that the current window, a caption of the lecture, begins to show.
void AnnounceCaption() {
  const WindowScript& w = windowScript;
  std::vector<std::string> lines;
  for (std::int16_t i = 1; i <= w.textLines.Count(); ++i)
    lines.emplace_back(w.textLines.GetString(i).view());
  AnnounceCaptionShown(w.sectionNumber, w.windowNumber, lines);
}

}  // namespace

void RunWindowCommand() {
  StrList& commands = windowScript.commands;
  // The copy outlives the deletion below. Deleting before the run lets the section's loop advance
  // past unknown commands too, and Break frees the whole list while it runs.
  const PStr<255> item = commands.GetString(1);
  commands.DeleteBlock(1);
  const ItemWords words = SplitItem(item.view());
  const auto command = FindWindowCommand(words.name);
  if (!command) return;
  Arguments args(words.rest);
  const bool wasShown = windowScript.shown;
  const bool announce = !wasShown && MayShow(*command);
  if (announce) AnnounceCaption();
  Run(*command, args);
  // Moving a hidden window shows it and hides it again, so a caption announced above can end here
  // although shown was false both before and after.
  if ((announce || wasShown) && !windowScript.shown) AnnounceCaptionHidden();
}

void RunWindowSection() {
  WindowScript& w = windowScript;
  PushGraphState();
  SetLineStyle(SolidLn, 0, NormWidth);
  w.sectionDone = false;
  ++w.sectionNumber;
  w.windowNumber = 0;
  SetDrawingPage(0);
  while (!w.sectionDone) {
    ParseNextWindow();
    // A block without text is passed over with its commands and takes no number; with sectionDone
    // set, continue reaches the loop test and ends the section.
    if (w.sectionDone || w.textLines.Count() == 0) continue;
    ++w.windowNumber;
    DrawWindowImage();
    while (w.commands.Count() > 0) RunWindowCommand();
  }
  SetDrawingPage(0);
  PopGraphState();
}
