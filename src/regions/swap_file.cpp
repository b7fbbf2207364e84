#include "regions/swap_file.h"

#include <algorithm>

#include "dos/dos_file.h"
#include "dos/dos_io.h"
#include "ega/ega_registers.h"
#include "graph/graph.h"
#include "machine/machine.h"
#include "regions/active_page.h"

SwapFileState swapFiles;

namespace {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 350;
constexpr std::size_t kNameChars = 64;

void GraphicsController(std::uint8_t index, std::uint8_t value) {
  pc().outb(EgaRegisters::kGraphicsIndexPort, index);
  pc().outb(EgaRegisters::kGraphicsDataPort, value);
}

void MapMask(std::uint8_t planes) {
  pc().outb(EgaRegisters::kSequencerIndexPort, EgaRegisters::kMapMask);
  pc().outb(EgaRegisters::kSequencerDataPort, planes);
}

std::uint16_t PageOffset(int row, int column) {
  return static_cast<std::uint16_t>(kScreenColumns * row + column);
}

int FloorDiv8(int v) {
  return v >= 0 ? v / 8 : -((7 - v) / 8);
}

bool OnScreen(int row, int column) {
  return row >= 0 && row < kScreenRows && column >= 0 && column < kScreenColumns;
}

// A swap file holds a block no larger than the screen, which may lie partly or wholly off
// it: as an image block does, it keeps zero bytes there, and reading clips them away.
bool FitsTheScreen(int rows, int width) {
  return rows >= 1 && rows <= kScreenRows && width >= 1 && width <= kScreenColumns;
}

void EraseFile(const std::string& fileName) {
  IoChecksOff off;
  DosFile f;
  Assign(f, fileName);
  Erase(f);
  IOResult();
}

void EraseLiveSwapFiles() {
  IoChecksOff off;
  IOResult();  // an error still pending must not stop the erasing
  for (const std::string& fileName : swapFiles.liveSwapFiles) EraseFile(fileName);
  swapFiles = SwapFileState{};
}

void RegisterSwapFile(const std::string& fileName) {
  auto& live = swapFiles.liveSwapFiles;
  if (std::find(live.begin(), live.end(), fileName) != live.end()) return;
  live.push_back(fileName);
  if (swapFiles.exitProcId == 0) swapFiles.exitProcId = pc().addExitProc(EraseLiveSwapFiles);
}

// The name as read: its first 64 characters, ".ptr" added when it has no extension.
std::string ReadFileName(std::string_view name) {
  std::string fileName(name.substr(0, kNameChars));
  std::size_t dot = fileName.find_last_of('.');
  std::size_t slash = fileName.find_last_of("\\:");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) fileName += ".ptr";
  return fileName;
}

void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, int value) {
  bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// The part of a block that lands on screen: rows and byte columns of the block, and where
// its first row and column go.
struct VisiblePart {
  int firstRow, endRow;      // rows of the block, [firstRow, endRow)
  int firstCol, endCol;      // byte columns of the block, [firstCol, endCol)
  int screenRow, screenCol;  // screen position of block row 0, column 0
};

// Clips a block of rows x width bytes placed at (x, y) of the viewport to the viewport's
// rows and to the byte columns that hold any of its pixels, and to the screen.
VisiblePart ClipToViewport(int x, int y, int rows, int width) {
  ViewPortType vp;
  GetViewSettings(vp);
  VisiblePart part;
  part.screenRow = vp.y1 + y;
  part.screenCol = FloorDiv8(vp.x1 + x);
  int topRow = std::max<int>(vp.y1, 0), bottomRow = std::min<int>(vp.y2, kScreenRows - 1);
  int leftCol = std::max(FloorDiv8(vp.x1), 0);
  int rightCol = std::min(FloorDiv8(vp.x2), kScreenColumns - 1);
  part.firstRow = std::clamp(topRow - part.screenRow, 0, rows);
  part.endRow = std::clamp(bottomRow + 1 - part.screenRow, part.firstRow, rows);
  part.firstCol = std::clamp(leftCol - part.screenCol, 0, width);
  part.endCol = std::clamp(rightCol + 1 - part.screenCol, part.firstCol, width);
  return part;
}

void DrawPlanes(const std::vector<std::uint8_t>& data, int rows, int width,
                const VisiblePart& part) {
  std::uint16_t segment = ActivePageSegment();
  GraphicsController(EgaRegisters::kMode, 0);
  GraphicsController(EgaRegisters::kBitMask, 0xFF);
  for (int p = 0; p < 4; ++p) {
    MapMask(static_cast<std::uint8_t>(1 << p));
    for (int row = part.firstRow; row < part.endRow; ++row) {
      std::size_t from = static_cast<std::size_t>((p * rows + row) * width);
      for (int col = part.firstCol; col < part.endCol; ++col) {
        pc().pokeb(segment, PageOffset(part.screenRow + row, part.screenCol + col),
                   data[from + col]);
      }
    }
  }
  MapMask(0x0F);
}

}  // namespace

void ResetSwapFiles() {
  swapFiles = SwapFileState{};
}

PStr<8> MakeSwapName() {
  for (;;) {
    PStr<8> name;
    name.len = 8;
    for (char& c : name.chars) c = static_cast<char>('B' + pc().random(25));
    IoChecksOff off;
    DosFile f;
    Assign(f, name.str() + ".ptr");
    Reset(f, 1);
    // A name that opens is taken. Any failure means no such file can be read, so the name
    // is used; should it still be unusable, creating the file reports that.
    if (IOResult() != 0) return name;
    Close(f);
    IOResult();
  }
}

std::string SwapFileName(std::string_view name) {
  return std::string(name.substr(0, kNameChars)) + ".ptr";
}

void SwapWriteBlock(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                    std::string_view name, bool& ok) {
  ok = false;
  const int firstCol = FloorDiv8(x1), width = FloorDiv8(x2) + 1 - firstCol, rows = y2 - y1 + 1;
  if (!FitsTheScreen(rows, width)) return;
  std::string fileName = SwapFileName(name);
  DosFile f;
  Assign(f, fileName);
  {
    IoChecksOff off;
    Rewrite(f, 1);
    if (IOResult() != 0) return;
  }
  ok = true;
  RegisterSwapFile(fileName);

  std::vector<std::uint8_t> bytes(4 + 4 * static_cast<std::size_t>(rows * width));
  PutWord(bytes, 0, y2 - y1);
  PutWord(bytes, 2, width);
  std::uint16_t segment = ActivePageSegment();
  GraphicsController(EgaRegisters::kMode, 0);
  std::size_t at = 4;
  for (int p = 0; p < 4; ++p) {
    GraphicsController(EgaRegisters::kReadMapSelect, static_cast<std::uint8_t>(p));
    for (int y = y1; y <= y2; ++y) {
      for (int col = firstCol; col < firstCol + width; ++col)
        bytes[at++] = OnScreen(y, col) ? pc().peekb(segment, PageOffset(y, col)) : 0;
    }
  }
  GraphicsController(EgaRegisters::kReadMapSelect, 0);
  BlockWrite(f, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  Close(f);
}

void SwapReadBlock(std::int16_t x, std::int16_t y, std::string_view name, bool deleteAfter,
                   bool& ok) {
  std::string fileName = ReadFileName(name);
  DosFile f;
  Assign(f, fileName);
  {
    IoChecksOff off;
    Reset(f, 1);
    ok = IOResult() == 0;
  }
  if (!ok) return;
  std::uint8_t header[4];
  BlockRead(f, header, 4);
  int rows = (header[0] | header[1] << 8) + 1, width = header[2] | header[3] << 8;
  // Only a block of this screen can be in a swap file; anything else is not drawn.
  ok = FitsTheScreen(rows, width);
  if (ok) {
    std::vector<std::uint8_t> data(4 * static_cast<std::size_t>(rows * width));
    BlockRead(f, data.data(), static_cast<std::uint32_t>(data.size()));
    DrawPlanes(data, rows, width, ClipToViewport(x, y, rows, width));
  }
  Close(f);
  if (deleteAfter) EraseFile(fileName);
}

void ForgetSwapFile(std::string_view name) {
  auto& live = swapFiles.liveSwapFiles;
  std::erase(live, SwapFileName(name));
  if (live.empty() && swapFiles.exitProcId != 0) {
    pc().removeExitProc(swapFiles.exitProcId);
    swapFiles.exitProcId = 0;
  }
}
