/*
 * Reads a PCX header for a picture's size and kind, or draws the picture on the screen. Both
 * operations open the file through the same helper and turn DOS result codes into status codes.
 * For drawing, the header is checked first, then a heap buffer feeds encoded bytes to a row
 * decoder, and each finished row goes to the screen before the next is decoded. File errors are
 * fetched straight after the calls that may raise them, so none stays pending.
 */
#include "media/pcx_picture.h"

#include <algorithm>
#include <cstring>

#include "dos/dos_file.h"
#include "dos/dos_io.h"
#include "dos/heap.h"
#include "graph/graph.h"
#include "media/pcx_format.h"
#include "media/pcx_rows.h"

namespace {

constexpr std::int32_t kLargestReadBuffer = 65000;
constexpr std::int32_t kHeapReserve = 1024;

int statusOf(int dosCode) {
  if (dosCode == 0) return kPcxOk;
  return dosCode == kIoFileNotFound ? kPcxNotFound : kPcxFileError;
}

// Opens the file with 1-byte records and reads its header; the DOS result code.
int openAndReadHeader(DosFile& f, std::string_view fileName, PcxHeaderBytes& header) {
  Assign(f, fileName);
  Reset(f, 1);
  if (const int code = IOResult(); code != 0) return code;
  BlockRead(f, header.data(), kPcxHeaderBytes);
  return IOResult();
}

// Fetching the result drops an error from the close, which matters after a failed open, where
// drawPcx calls this too.
void closeQuietly(DosFile& f) {
  Close(f);
  IOResult();
}

// The row decoder takes only 1 or 4 planes of single bits, so a 256-colour picture gets a kind
// from readPcxInfo but is refused here.
bool drawable(const PcxHeader& h) {
  return h.bitsPerPixel == 1 && (h.planes == 1 || h.planes == 4);
}

// The read buffer: 65000 bytes when the heap has a larger block, else its largest block
// less a reserve, and never more than the file.
std::int32_t readBufferSize(std::int32_t fileSize) {
  // A largest block of 40000 bytes gives 38976. One of 1000 gives -24, which drawPcx turns into
  // kPcxFileError before it allocates anything.
  const std::int32_t largest = MaxAvail();
  const std::int32_t size =
      largest > kLargestReadBuffer ? kLargestReadBuffer : largest - kHeapReserve;
  return std::min(size, fileSize);
}

// The file's bytes after the header, read in chunks of the read buffer.
class FileBytes : public PcxByteSource {
 public:
  FileBytes(DosFile& f, std::uint8_t* buffer, std::uint32_t size)
      : f_(f), buffer_(buffer), size_(size) {}
  bool next(std::uint8_t& byte) override {
    // Both counters start at 0, so the first call fills the buffer.
    if (at_ == filled_ && !refill()) return false;
    byte = buffer_[at_++];
    return true;
  }

 private:
  bool refill() {
    BlockRead(f_, buffer_, size_, filled_);
    // The error code is dropped; the count of bytes read alone decides whether the data goes on.
    IOResult();
    at_ = 0;
    return filled_ > 0;
  }
  DosFile& f_;
  std::uint8_t* buffer_;
  std::uint32_t size_;
  std::uint32_t filled_ = 0;
  std::uint32_t at_ = 0;
};

// Rows are drawn while they stay above the screen's last row.
void drawRows(const PcxHeader& h, PcxByteSource& in, int x, int y) {
  const int width = h.xMax - h.xMin + 1;
  const int rows = h.yMax - h.yMin + 1;
  // One decoder serves the whole picture, because a run may cross into the next line and its
  // remainder is kept in the decoder.
  PcxRows decoder(h.planes, h.bytesPerLine, width);
  for (int row = 0; row < rows && y + row < GetMaxY(); ++row) {
    if (!decoder.decodeRow(in)) return;
    PutImage(x, y + row, decoder.rowImage(), CopyPut);
  }
}

// Ensures what PcxRows requires: a width of 10 needs at least 2 bytes per line, and a stride of 0,
// by which the decoder would divide, cannot pass.
bool holdsPicture(const PcxHeader& h) {
  const int width = h.xMax - h.xMin + 1;
  return width >= 1 && h.yMax >= h.yMin && h.bytesPerLine >= (width + 7) / 8;
}

}  // namespace

int readPcxInfo(std::string_view fileName, PcxInfo& info) {
  IoChecksOff checks;
  DosFile f;
  PcxHeaderBytes bytes{};
  const int code = openAndReadHeader(f, fileName, bytes);
  // The state is tested, not the code, because a short header also gives a nonzero code but leaves
  // the file open and still has to be closed.
  if (f.state != FileState::Open) return statusOf(code);
  closeQuietly(f);
  const PcxHeader h = parsePcxHeader(bytes);
  // Both edges belong to the picture: 0 to 639 is a width of 640.
  info.pictureWidth = static_cast<std::int16_t>(h.xMax - h.xMin + 1);
  info.pictureHeight = static_cast<std::int16_t>(h.yMax - h.yMin + 1);
  if (h.bitsPerPixel == 1 && h.planes == 1) info.kind = kPcxMonochrome;
  if (h.bitsPerPixel == 1 && h.planes == 4) info.kind = kPcx16Colours;
  if (h.bitsPerPixel == 8 && h.planes == 1) info.kind = kPcx256Colours;
  return statusOf(code);
}

int drawPcx(std::string_view fileName, int x, int y, bool eraseAfter) {
  IoChecksOff checks;
  DosFile f;
  PcxHeaderBytes bytes{};
  if (const int code = openAndReadHeader(f, fileName, bytes); code != 0) {
    closeQuietly(f);
    return statusOf(code);
  }
  const PcxHeader h = parsePcxHeader(bytes);
  if (!drawable(h) || !holdsPicture(h)) {
    closeQuietly(f);
    return kPcxCannotDraw;
  }
  const std::int32_t fileSize = FileSize(f);
  IOResult();
  const std::int32_t bufferSize = readBufferSize(fileSize);
  if (bufferSize < 1) {
    closeQuietly(f);
    return kPcxFileError;
  }
  auto* buffer = static_cast<std::uint8_t*>(GetMem(static_cast<std::uint32_t>(bufferSize)));
  std::memset(buffer, 0, static_cast<std::size_t>(bufferSize));
  FileBytes data(f, buffer, static_cast<std::uint32_t>(bufferSize));
  drawRows(h, data, x, y);
  // The size must be the one given to GetMem.
  FreeMem(buffer, static_cast<std::uint32_t>(bufferSize));
  closeQuietly(f);
  // Reached only after drawing, so a refused picture is kept, while one whose data ended early is
  // erased too.
  if (eraseAfter) {
    Erase(f);
    IOResult();
  }
  return kPcxOk;
}
