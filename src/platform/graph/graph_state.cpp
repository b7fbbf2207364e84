// The graphics library's modes, pages, viewport, colours, palette and results.

#include "graph/private/graph_state.h"

#include <cstring>

#include "bios/bios.h"
#include "ega/ega.h"
#include "graph/graph.h"
#include "machine/machine.h"

// Keeps one program-wide graphics state in step with the display card. InitGraph checks the
// requested driver and mode, marks the library installed and switches the card to graphics; the
// setters then change the shared state and, where the card holds a copy, its registers too.
// Drawing code reaches that state through a Canvas, which takes the page, origin and clip
// rectangle at the moment it is opened. Failures are left in a single result code that GraphResult
// hands out once. Leaving graphics mode and uninstalling are separate steps, so a program can
// visit text mode and come back through SetGraphMode.
PaletteType defaultPaletteRecord() {
  PaletteType palette{};
  palette.size = MaxColors + 1;
  for (int i = 0; i <= MaxColors; ++i)
    palette.colors[i] = static_cast<std::int8_t>(Ega::kDefaultPalette[i]);
  return palette;
}

GraphState graph;

const GraphDriverImage EgaVgaDriver{"EGA/VGA 640x350"};

namespace {

constexpr int kDriverNumberEgaVga = EGA;
constexpr std::uint8_t kBiosGraphicsMode = 0x10;
constexpr std::uint8_t kBiosTextMode = 0x03;

void setResult(int code) {
  graph.result = code;
}

// Adapters the library knows by number besides the EGA.
constexpr int kCga = 1, kEga64 = 4, kEgaMono = 5, kVga = 9, kPc3270 = 10;

// What InitGraph finds for a driver and mode. The EGA/VGA driver is built in and the card
// is an EGA in its 640x350 16-colour mode; the other adapters would need driver files
// that are not there.
int probeDriver(int driver, int mode) {
  // The display is tested first, so without one even an unknown driver number gives grNotDetected.
  if (!pc().displayAvailable()) return grNotDetected;
  if (driver == EGA) return mode == EGAHi ? grOk : grInvalidMode;
  // Must precede the range test below: 4, 5 and 9 also lie within 1..10 and would otherwise be
  // reported as grFileNotFound.
  if (driver == kEga64 || driver == kEgaMono || driver == kVga) return grNotDetected;
  if (driver >= kCga && driver <= kPc3270) return grFileNotFound;
  return grInvalidDriver;
}

// Hands the library's palette to the card.
void loadPalette() {
  for (int i = 0; i <= MaxColors; ++i)
    pc().bios().setPaletteRegister(i, static_cast<std::uint8_t>(graph.palette.colors[i]));
}

// Puts the card into mode 10h with the library's settings and page 0 on both counts.
void enterGraphicsMode(int mode) {
  pc().bios().setVideoMode(kBiosGraphicsMode);
  // Set before GraphDefaults, which loads the card's palette only while this flag is true.
  graph.graphicsOn = true;
  graph.mode = mode;
  graph.activePage = 0;
  GraphDefaults();
}

}  // namespace

// --- Canvas ---

Canvas::Canvas() {
  if (!graph.installed) {
    setResult(grNoInitGraph);
    return;
  }
  // Installed but in text mode: the canvas is false, yet no error is recorded.
  if (!graph.graphicsOn) return;
  ok_ = true;
  page = planar::pageOf(pc().ega(), graph.activePage);
  const ViewPortType& v = graph.viewPort;
  originX = v.x1;
  originY = v.y1;
  // With clipping off, drawing may leave the viewport but not the screen; the origin still
  // applies.
  clip = v.clip ? ClipRect{v.x1, v.y1, v.x2, v.y2} : kScreenRect;
}

Canvas::~Canvas() {
  // Only a canvas that opened successfully reports a change, whether or not anything was drawn.
  if (ok_) pc().ega().touch();
}

// --- driver, modes, results ---

int RegisterBGIdriver(const void* driver) {
  // The whole signature array is compared, so driver must point to at least that many readable
  // bytes.
  if (driver == nullptr ||
      std::memcmp(driver, EgaVgaDriver.signature, sizeof EgaVgaDriver.signature) != 0) {
    setResult(grInvalidDriver);
    return grInvalidDriver;
  }
  return kDriverNumberEgaVga;
}

void InitGraph(std::int16_t& graphDriver, std::int16_t& graphMode,
               std::string_view /*pathToDriver*/) {
  if (graphDriver == Detect) {
    graphDriver = EGA;
    graphMode = EGAHi;
  }
  const int code = probeDriver(graphDriver, graphMode);
  if (code != grOk) {
    // The error code replaces the caller's driver number, so the variable must be set again before
    // a retry. An installation made earlier stays as it was.
    graphDriver = static_cast<std::int16_t>(code);
    setResult(code);
    return;
  }
  graph.installed = true;
  enterGraphicsMode(graphMode);
  // Also clears an error left pending by earlier calls.
  setResult(grOk);
}

void CloseGraph() {
  if (!graph.installed) return;
  // Has to run while installed is still true, since RestoreCrtMode returns at once otherwise.
  RestoreCrtMode();
  graph.installed = false;
}

void RestoreCrtMode() {
  if (!graph.installed) return;
  pc().bios().setVideoMode(kBiosTextMode);
  graph.graphicsOn = false;
}

void SetGraphMode(int mode) {
  if (!graph.installed) {
    setResult(grNoInitGraph);
    return;
  }
  if (mode != EGAHi) {
    setResult(grInvalidMode);
    return;
  }
  // Resets the active page, viewport, colours and palette, so settings made during a stay in text
  // mode are lost.
  enterGraphicsMode(mode);
}

// Leaves the active page, the pending result, the last arc and the registered stroked-font
// renderer alone.
void GraphDefaults() {
  graph.viewPort = {0, 0, static_cast<std::int16_t>(GetMaxX()),
                    static_cast<std::int16_t>(GetMaxY()), ClipOn};
  graph.cpX = graph.cpY = 0;
  graph.color = GetMaxColor();
  graph.bkColor = 0;
  graph.writeMode = CopyPut;
  graph.line = {SolidLn, 0xFFFF, NormWidth};
  graph.linePattern = 0xFFFF;
  graph.fill = {SolidFill, static_cast<std::uint16_t>(GetMaxColor())};
  graph.userFill.fill(0xFF);
  graph.text = {DefaultFont, HorizDir, 1, LeftText, TopText};
  graph.multX = graph.divX = graph.multY = graph.divY = 1;
  graph.palette = defaultPaletteRecord();
  // Reloading register 0 along with the rest also undoes an earlier SetBkColor on the card.
  if (graph.graphicsOn) loadPalette();
}

int GraphResult() {
  const int code = graph.result;
  // Reading clears the code: a second call returns grOk, so callers must keep the value if they
  // need it twice.
  graph.result = grOk;
  return code;
}

std::string GraphErrorMsg(int errorCode) {
  switch (errorCode) {
    case grOk:
      return "No error";
    case grNoInitGraph:
      return "Graphics not installed (use InitGraph)";
    case grNotDetected:
      return "Graphics hardware not detected";
    case grFileNotFound:
      return "Device driver file not found";
    case grInvalidDriver:
      return "Invalid device driver file";
    case grNoLoadMem:
      return "Not enough memory to load driver";
    case grNoScanMem:
      return "Out of memory in scan fill";
    case grNoFloodMem:
      return "Out of memory in flood fill";
    case grFontNotFound:
      return "Font file not found";
    case grNoFontMem:
      return "Not enough memory to load font";
    case grInvalidMode:
      return "Invalid graphics mode for selected driver";
    case grError:
      return "Graphics error";
    case grIOerror:
      return "Graphics I/O error";
    case grInvalidFont:
      return "Invalid font file";
    case grInvalidFontNum:
      return "Invalid font number";
    case grInvalidDeviceNum:
      return "Invalid device number";
    default:
      return "Graphics error #" + std::to_string(errorCode);
  }
}

void ResetGraph() {
  // Drops the stroked-font renderer as well, and sends nothing to the card.
  graph = GraphState{};
}

// --- pages ---

void SetActivePage(int page) {
  if (page != 0 && page != 1) {
    setResult(grError);
    return;
  }
  // A Canvas already open keeps the page it was opened with; the next one uses this page.
  graph.activePage = page;
}

void SetVisualPage(int page) {
  if (page != 0 && page != 1) {
    setResult(grError);
    return;
  }
  // Outside graphics mode a valid page number is ignored without an error and is not remembered.
  if (graph.graphicsOn) pc().ega().setVisiblePage(page);
}

int GetMaxX() {
  return planar::kWidth - 1;
}
int GetMaxY() {
  return planar::kHeight - 1;
}

// --- viewport ---

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  // Corners are inclusive and may coincide, giving a viewport of one pixel; x2 can be at most 639
  // and y2 at most 349. A rejected call keeps the old viewport.
  if (x1 < 0 || y1 < 0 || x2 > GetMaxX() || y2 > GetMaxY() || x1 > x2 || y1 > y2) {
    setResult(grError);
    return;
  }
  graph.viewPort = {static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                    static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2), clip};
  // The current position is relative to the viewport, so it returns to the new top left corner.
  graph.cpX = graph.cpY = 0;
}

void GetViewSettings(ViewPortType& viewPort) {
  viewPort = graph.viewPort;
}

// --- colours and palette ---

void SetColor(int color) {
  // Out-of-range colours wrap instead of failing: 17 becomes 1 and -1 becomes 15.
  graph.color = color & MaxColors;
}
int GetColor() {
  return graph.color;
}
int GetMaxColor() {
  return MaxColors;
}

// On the EGA the background is palette entry 0: it takes the colour of entry `color` of the
// library's palette, which itself stays as it was set.
void SetBkColor(int color) {
  // Register 0 receives a copy of the entry's value: after SetBkColor(1), changing entry 1 with
  // SetPalette does not alter the background.
  graph.bkColor = color & MaxColors;
  if (graph.graphicsOn)
    pc().bios().setPaletteRegister(0,
                                   static_cast<std::uint8_t>(graph.palette.colors[graph.bkColor]));
}

int GetBkColor() {
  return graph.bkColor;
}

void SetPalette(int colorNum, int color) {
  if (colorNum < 0 || colorNum > MaxColors || color < 0 || color > 63) {
    setResult(grError);
    return;
  }
  graph.palette.colors[colorNum] = static_cast<std::int8_t>(color);
  // For entry 0 this replaces the background shown, while bkColor keeps its number.
  if (graph.graphicsOn) pc().bios().setPaletteRegister(colorNum, static_cast<std::uint8_t>(color));
}

void SetAllPalette(const PaletteType& palette) {
  // A size above 16 is cut to the table's length; zero changes nothing.
  const int count = std::min<int>(palette.size, MaxColors + 1);
  for (int i = 0; i < count; ++i) {
    const int color = palette.colors[i];
    // A negative entry means leave this colour unchanged.
    if (color < 0) continue;
    // A value above 63 records grError for that entry, but the loop goes on and the other entries
    // still take effect.
    SetPalette(i, color);
  }
}

void GetPalette(PaletteType& palette) {
  palette = graph.palette;
}

void GetDefaultPalette(PaletteType& palette) {
  palette = defaultPaletteRecord();
}
