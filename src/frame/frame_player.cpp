/*
 * Plays the open frame file as a stream of 16-bit codes, each followed by the operands its handler
 * reads. playFrame stores the arguments in play, resets the drawing state, then loops: read a
 * code, hand it through playRecord to executeRecord, poll for Esc. State records change player or
 * the graphics library, and later drawing records use what they left there. Counted records
 * advance player.drawnCount, on which the undo cut depends. A handler has to consume its operands
 * even when it refuses them, because the next code is read from where it stopped.
 */
#include "frame/frame_player.h"

#include <string>

#include "demo/pointer.h"
#include "dos/dos_clock.h"
#include "fonts/font_loader.h"
#include "fonts/font_state.h"
#include "fonts/stroked_text.h"
#include "fonts/text_settings.h"
#include "frame/chrome/film_strip.h"
#include "frame/chrome/object_icons.h"
#include "frame/chrome/palette_swatches.h"
#include "frame/chrome/status_bar.h"
#include "frame/format/frame_file.h"
#include "frame/format/frame_records.h"
#include "frame/model/editor_records.h"
#include "frame/model/frame_objects.h"
#include "frame/model/view_transform.h"
#include "frame/raster_records.h"
#include "frame/wireframe_transform.h"
#include "mouse/mouse.h"
#include "textkit/crt.h"

namespace {
// The arguments of the play in progress.
struct Play {
  // Number of trailing drawing records to cut off; 0 means no cut.
  std::int16_t undoCount = 0;
  bool animateTransforms = false;
  bool paced = false;
  bool keepObjects = false;
  std::int32_t animationBudget = kFrameAnimationBudget;  // what the animations may still cost
};
Play play;
}  // namespace

void ResetPlayerState() {
  player = PlayerState{};
  play = Play{};
}

namespace {

constexpr std::uint8_t kEsc = 27;
constexpr int kPaletteBackground = 24;
constexpr int kWaitForUserSeconds = 40;

// Cuts once the records to be kept have been drawn. With lastTotal 10 and undoCount 3 the cut
// comes when drawnCount reaches 7. Both sides are widened to 32 bits so that an undoCount above
// lastTotal gives a negative limit, which is met at once.
void undoCheck() {
  if (play.undoCount != 0 && !play.keepObjects &&
      std::int32_t{player.drawnCount} >= std::int32_t{player.lastTotal} - play.undoCount) {
    truncateFrame();
  }
}

void countDrawn() {
  ++player.drawnCount;
  undoCheck();
}

void discardKeys() {
  while (KeyPressed()) player.lastKey = ReadKey();
}

// After every record: a key typed meanwhile (and an extended key's scan code) goes to
// lastKey; Esc ends the play by moving to the end of the file.
void pollEsc() {
  // Moving to the end makes frameEof true, so playFrame leaves its loop the normal way and still
  // does its closing steps.
  if (!KeyPressed()) return;
  player.lastKey = ReadKey();
  if (KeyPressed()) player.lastKey = ReadKey();
  if (player.lastKey == kEsc) seekFrame(frameSize());
}

// --- state records ---

// The one operand of a state record whose operand is a word.
template <std::uint16_t code>
std::int16_t readWord() {
  std::int16_t value = 0;
  readOperands<code>(value);
  return value;
}

void playFont() {
  PStr<255> name;
  name.len = 0;
  readOperands<RecFont>(name);
  player.currentFontFile = resolveAgainstFrame(name);
  loadFont(player.currentFontFile);
  // The scale depends on the height of the font's "A", so a new font needs it measured again.
  applyTextSize();
}

void playFillPattern() {
  const std::int16_t index = readWord<RecFillPattern>();
  // Patterns are numbered from 1 to 16. The operand has been read by now, so a refused index
  // leaves the pattern as it was and the file in step.
  if (index < 1 || index > 16) return;
  player.fillPatternIndex = index;
  SetFillPattern(fillPatterns[index], GetColor());
}

void playLineStyle() {
  std::int16_t index = 0, thickness = 0;
  readOperands<RecLineStyle>(index, thickness);
  if (index < 1 || index > 4) return;
  SetLineStyle(UserBitLn, linePatterns[index], thickness);
  // A thickness the library refuses leaves the style before in force; the index, which the
  // editor's marker shows, stays with it.
  LineSettingsType line;
  GetLineSettings(line);
  if (line.thickness == thickness && line.pattern == linePatterns[index]) {
    player.lineStyleIndex = index;
  }
}

void playBackground() {
  const std::int16_t colour = readWord<RecBackground>();
  // Colour 0 gives palette entry 0 the same value as resetDrawingState does, instead of going
  // through SetBkColor.
  if (colour == 0) {
    SetPalette(0, kPaletteBackground);
  } else {
    SetBkColor(colour);
  }
}

void playColor() {
  const std::int16_t colour = readWord<RecColor>();
  SetColor(colour);
  // The fill carries a colour of its own, so it is set again with the same pattern; otherwise it
  // would stay in the previous colour.
  SetFillPattern(fillPatternAt(player.fillPatternIndex), colour);
}

void playTextSize() {
  readOperands<RecTextSize>(player.textSize);
  applyTextSize();
}

// --- drawing records ---

void playChar(std::uint16_t code) {
  // The character has no operand: it is the record code less kRecCharBase, and only its position
  // is read from the file.
  setTextJustify(LeftText, BottomText);
  SetWriteMode(CopyPut);
  paceRecord();
  std::int16_t x = 0, y = 0;
  readOperands<RecChar>(x, y);
  applyTextSize();
  outTextStroked(toScreenX(x), toScreenY(y),
                 std::string(1, static_cast<char>(code - kRecCharBase)));
}

// Draws nothing itself; it leaves the picture's path in player.pictureName.
void playPictureRef() {
  paceRecord();
  std::int16_t x = 0, y = 0;
  PStr<255> name;
  name.len = 0;
  readOperands<RecPictureRef>(x, y, name);
  player.pictureName = frameDirectory() + name.str();
}

void playTransitionWindow() {
  paceRecord();
  readTransitionWindow();
  drawTransitionWindow(frameObjects.transitionWindow);
  enterWorkArea();
  if (play.keepObjects) keepObject(frameObjects.transitionWindow);
}

void playActiveWindow() {
  paceRecord();
  readActiveWindow();
  drawActiveWindowIcon(frameObjects.activeWindow);
  enterWorkArea();
  // Kept first and tested second, the reverse of actThenKeep, so the list already holds the window
  // when it is activated.
  if (!play.keepObjects) return;
  keepObject(frameObjects.activeWindow);
  activateAtCorner(frameObjects.activeWindow);
}

// Function windows, music and speaker objects are tested for activation before they are kept.
template <typename Object>
void actThenKeep(Object& obj) {
  enterWorkArea();
  if (!play.keepObjects) return;
  activateAtCorner(obj);
  keepObject(obj);
}

void playFunctionWindow() {
  paceRecord();
  readFunctionWindow();
  drawFunctionWindowIcon(frameObjects.functionWindow);
  actThenKeep(frameObjects.functionWindow);
}

void playMusic() {
  paceRecord();
  readMusic();
  drawMusicIcon(frameObjects.musicObject);
  actThenKeep(frameObjects.musicObject);
}

void playSpeaker() {
  paceRecord();
  readSpeaker();
  drawSpeakerIcon(frameObjects.speakerObject);
  actThenKeep(frameObjects.speakerObject);
}

void playTransform3D() {
  paceRecord();
  Transform3D t;
  readTransform3D(t);
  executeTransform3D(t, play.animateTransforms, play.animationBudget);
}

void playObject3D() {
  paceRecord();
  executeObject3D();
}

// Executes a record of the catalogue, reading its operands; drawing records pace
// themselves where their operands allow.
void executeRecord(std::uint16_t code) {
  // Character records carry their character in the code, so many codes lead to one handler and are
  // sorted out before the switch.
  if (isRecChar(code)) {
    playChar(code);
    return;
  }
  switch (code) {
    case RecDelay:
      player.delayMs = static_cast<std::uint16_t>(readWord<RecDelay>());
      break;
    case RecFont:
      playFont();
      break;
    case RecBrushWidth:
      player.brushWidth = readWord<RecBrushWidth>();
      break;
    case RecSectors:
      player.sectors = readWord<RecSectors>();
      break;
    case RecPauseMode:
      player.pauseMode = readWord<RecPauseMode>() == 1;
      break;
    case RecTextSize:
      playTextSize();
      break;
    case RecFillPattern:
      playFillPattern();
      break;
    case RecLineStyle:
      playLineStyle();
      break;
    case RecBackground:
      playBackground();
      break;
    case RecColor:
      playColor();
      break;
    case RecTransitionWindow:
      playTransitionWindow();
      break;
    case RecActiveWindow:
      playActiveWindow();
      break;
    case RecFunctionWindow:
      playFunctionWindow();
      break;
    case RecMusic:
      playMusic();
      break;
    case RecSpeaker:
      playSpeaker();
      break;
    case RecObject3D:
      playObject3D();
      break;
    case RecTransform3D:
      playTransform3D();
      break;
    case RecPictureRef:
      playPictureRef();
      break;
    case RecFillQuad:
      playFillQuad();
      break;
    case RecEraseQuad:
      playEraseQuad();
      break;
    case RecRotateBlock:
      playRotateBlock();
      break;
    case RecDragBlock:
      playDragBlock();
      break;
    case RecMoveBlock:
      playMoveBlock();
      break;
    case RecFloodFill:
      playFloodFill();
      break;
    default:
      break;
  }
}

// A word outside the catalogue is passed over on its own. A drawing record (counted, the
// catalogue says) enters the work area again, which drawing may have left, and is counted.
void playRecord(std::uint16_t code) {
  const RecordEntry* entry = recordEntry(code);
  if (!entry) return;
  executeRecord(code);
  if (!entry->counted) return;
  enterWorkArea();
  // Counted only after execution: the operands have been read, so a cut made by undoCheck falls
  // behind the whole record.
  countDrawn();
}

// Colour and thickness are asked of the graphics library, since records of the play may have
// changed them; the style index is known only to player.
void refreshPalette() {
  LineSettingsType line;
  GetLineSettings(line);
  drawPatternSwatches(static_cast<std::uint8_t>(GetColor()));
  drawLineStyleSwatches(static_cast<std::uint8_t>(line.thickness));
  markLineStyle(static_cast<std::uint8_t>(player.lineStyleIndex));
  showScale();
}

}  // namespace

void playFrame(std::int16_t undoCount, bool animateTransforms, bool paced, bool keepObjects) {
  // animationBudget is not named, so it takes its default and each play starts with a full budget.
  play = Play{undoCount, animateTransforms, paced, keepObjects};
  EnsurePointerShapes();
  HideDemoPointer(pointer.pointerX, pointer.pointerY, pointer.pointerZ);
  EmptyEditorRecords();
  // undoCheck looks at lastTotal only when undoCount is not 0, so this value cuts nothing; the
  // real count replaces it after the loop.
  if (undoCount == 0) player.lastTotal = 65500;
  if (statusBar.editorVisible && !keepObjects) {
    // Has to come before resetDrawingState, which sets the index back to 1 and would lose the
    // pattern of the previous play.
    markFillPattern(static_cast<std::uint8_t>(player.fillPatternIndex), false);
  }
  // An Esc typed before the play would otherwise end it after the first record.
  discardKeys();
  readHeader();
  enterWorkArea();
  ClearViewPort();
  player.drawnCount = 0;
  // Needed before the first record for the case where nothing is to remain: with lastTotal 3 and
  // undoCount 3 the test is 0 >= 0, and the file is cut right behind its header.
  undoCheck();
  resetDrawingState();
  player.sectors = 30;
  // resetDrawingState does not touch pauseMode, so a pause mode left on by an earlier play is
  // switched off here.
  player.pauseMode = false;
  std::int16_t code = 0;
  while (!frameEof()) {
    readInt16(code);
    playRecord(static_cast<std::uint16_t>(code));
    pollEsc();
  }
  // The total from which the next undo counts back.
  player.lastTotal = player.drawnCount;
  leaveWorkArea();
  if (statusBar.editorVisible && !keepObjects) refreshPalette();
}

void resetDrawingState() {
  SetColor(15);
  player.fillPatternIndex = 1;
  player.lineStyleIndex = 1;
  player.delayMs = 0;
  player.sectors = 30;
  player.textSize = 20.0;
  player.currentFontFile = fonts.loadedFont.loadedName.view();
  player.brushWidth = 1;
  // Uses textSize and currentFontFile, so both must be set above it.
  applyTextSize();
  SetLineStyle(UserBitLn, linePatterns[1], NormWidth);
  SetBkColor(0);
  SetPalette(0, kPaletteBackground);
  SetFillStyle(SolidFill, 15);
  setTextJustify(LeftText, TopText);
  SetWriteMode(CopyPut);
}

void applyTextSize() {
  loadFont(player.currentFontFile);
  // The height must be measured at scale 1, or the previous scale would enter the result. For
  // textSize 20, a measured height of 40 and view.scale 0.5, s is 20 / 40 * 0.5 = 0.25, which
  // makes the capital 10 pixels high.
  setCharScale(1.0, 1.0);
  const int h = textHeightStroked("A");
  // Without a font there is nothing to measure, and nothing will be drawn.
  if (h <= 0) return;
  const double s = player.textSize / h * view.scale;
  setCharScale(s, s);
}

void paceRecord() {
  if (!play.paced) return;
  Delay(player.delayMs);
  if (!player.pauseMode) return;
  // A play that keeps no objects waits without the film strip and the pause word.
  if (!play.keepObjects) {
    waitForUser();
    return;
  }
  leaveWorkArea();
  drawFilmStrip();
  showPauseWord();
  waitForUser();
  clearPauseWord();
  // The record that called has yet to draw, so the work area left above must be in force again.
  enterWorkArea();
}

namespace {

std::int32_t secondsOfDay() {
  std::uint16_t hour = 0, minute = 0, second = 0, hundredths = 0;
  GetTime(hour, minute, second, hundredths);
  return hour * 3600 + minute * 60 + second;
}

bool buttonsDown() {
  std::uint16_t buttons = 0;
  std::int16_t x = 0, y = 0;
  ReadMouse(buttons, x, y);
  return buttons != 0;
}

}  // namespace

void waitForUser() {
  while (KeyPressed()) ReadKey();
  // A button still held from an earlier click must be released first, or it would end the wait at
  // once.
  while (buttonsDown()) {
  }
  std::uint16_t buttons = 0;
  std::int16_t startX = 0, startY = 0, x = 0, y = 0;
  ReadMouse(buttons, startX, startY);
  // Taken after the release, so time spent holding a button does not count. A start at 86390 and a
  // clock at 30 give (30 - 86390 + 86400) % 86400 = 40 seconds, which ends the wait.
  const std::int32_t start = secondsOfDay();
  for (;;) {
    if (KeyPressed()) break;
    ReadMouse(buttons, x, y);
    // Any button or any movement from the starting position ends the wait, as a key does.
    if (buttons != 0 || x != startX || y != startY) break;
    // Seconds since the start, across midnight as well.
    if ((secondsOfDay() - start + 86400) % 86400 >= kWaitForUserSeconds) break;
  }
  // Lets the click that ended the wait finish, so that it is not still down for whatever follows.
  while (buttonsDown()) {
  }
  // Ended by the mouse or the clock: lastKey keeps its earlier value.
  if (!KeyPressed()) return;
  player.lastKey = ReadKey();
  if (player.lastKey == 0) player.lastKey = ReadKey();
}
