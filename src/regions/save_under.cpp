/*
 * Keeps the pixels under a rectangle in a heap image or a swap file, then puts them back or drops
 * them. The image and swapName fields tell which form a region holds. Restore and discard both
 * leave them empty, so a repeated call does nothing. Saving overwrites both without freeing, so
 * the region must be empty beforehand.
 */
#include "regions/save_under.h"

#include <string>

#include "dos/dos_drives.h"
#include "dos/dos_file.h"
#include "dos/dos_io.h"
#include "dos/heap.h"
#include "graph/graph.h"
#include "mouse/mouse.h"
#include "regions/swap_file.h"

namespace {

// Hides the mouse sprite and selects the whole screen as viewport for its lifetime, so
// that corners are absolute and the sprite is neither saved nor overwritten.
class WholeScreen {
 public:
  WholeScreen() : spriteWasShown_(HideMouseSprite()) {
    GetViewSettings(callerViewPort_);
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
  }
  ~WholeScreen() {
    const ViewPortType& vp = callerViewPort_;
    SetViewPort(vp.x1, vp.y1, vp.x2, vp.y2, vp.clip);
    if (spriteWasShown_) ShowMouseSprite();
  }
  WholeScreen(const WholeScreen&) = delete;
  WholeScreen& operator=(const WholeScreen&) = delete;

 private:
  bool spriteWasShown_;
  ViewPortType callerViewPort_;
};

std::string SwapDirectory() {
  std::string dir = GetDir(0);
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return dir;
}

}  // namespace

void RegionInit(SaveUnderRegion& region) {
  region = SaveUnderRegion{};
}

bool RegionSave(SaveUnderRegion& region, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                std::int16_t y2) {
  WholeScreen screen;
  std::uint16_t size = ImageSize(x1, y1, x2, y2);
  // With a largest free block of 40000 bytes, pictures up to 20000 stay in memory; a size of 0
  // goes to the swap file.
  if (size != 0 && size <= MaxAvail() / 2) {
    region.image = GetMem(size);
    region.imageSize = size;
    region.swapName = "";
    GetImage(x1, y1, x2, y2, region.image);
    return true;
  }
  region.image = nullptr;
  region.swapName = SwapDirectory() + MakeSwapName().str();
  bool ok = false;
  SwapWriteBlock(x1, y1, x2, y2, region.swapName, ok);
  return ok;
}

void RegionRestore(SaveUnderRegion& region, std::int16_t x, std::int16_t y) {
  WholeScreen screen;
  if (region.image) {
    PutImage(x, y, region.image, CopyPut);
    FreeMem(region.image, region.imageSize);
    region.image = nullptr;
    return;
  }
  // Clears an I/O error still pending, which could otherwise spoil the swap file read.
  IOResult();
  if (region.swapName.empty()) return;
  bool ok = false;
  SwapReadBlock(x, y, region.swapName, true, ok);
  ForgetSwapFile(region.swapName);
  region.swapName = "";
}

void RegionDiscard(SaveUnderRegion& region) {
  if (region.image) FreeMem(region.image, region.imageSize);
  region.image = nullptr;
  if (region.swapName.empty()) return;
  {
    // With checks off, a file that is already gone does not end the program; IOResult then clears
    // the error.
    IoChecksOff off;
    DosFile f;
    Assign(f, SwapFileName(region.swapName));
    Erase(f);
    IOResult();
  }
  ForgetSwapFile(region.swapName);
  region.swapName = "";
}
