// quintor-pcx: the picture tool.
//   quintor-pcx car OUT.pcx [PREVIEW.png]  the lecture's slide, drawn and written as PCX
//   quintor-pcx render FILE OUT.png        a PCX file drawn at (0, 0) with the program's
//                                          reader, as a 640x350 picture

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "car_picture.h"
#include "dos/dos_drives.h"
#include "dos/dos_names.h"
#include "dos/heap.h"
#include "graph/graph.h"
#include "host/recorders/png_writer.h"
#include "machine/machine.h"
#include "media/pcx_picture.h"
#include "pcx_writer.h"

namespace fs = std::filesystem;

namespace {

// Draws on the PC's EGA screen and saves what was drawn. main builds the Machine before either
// command runs, and each command opens the graphics mode before drawing. The car goes from screen
// pixels into a PCX file; render goes the other way, from a PCX file to the screen. Both share one
// screen capture for PNG output. The helpers print their own errors and return false, which
// becomes exit code 1, while wrong arguments give 2.
constexpr int kUsageExitCode = 2;

int usage() {
  std::fputs(
      "usage: quintor-pcx car OUT.pcx [PREVIEW.png]\n"
      "       quintor-pcx render FILE OUT.png\n",
      stderr);
  return kUsageExitCode;
}

bool openGraphics() {
  std::int16_t driver = EGA, mode = EGAHi;
  InitGraph(driver, mode, "");
  if (GraphResult() == grOk) return true;
  std::fprintf(stderr, "quintor-pcx: graphics mode cannot be opened\n");
  return false;
}

// The file appears complete or not at all.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string temporary = path + ".tmp";
  {
    // The inner block closes the stream before the rename, which some hosts refuse for an open
    // file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushing brings out errors still hidden in the buffer, such as a full disk, before the old
    // file is replaced.
    if (!out.flush()) {
      std::fprintf(stderr, "quintor-pcx: %s: cannot be written\n", path.c_str());
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  if (!ec) return true;
  std::fprintf(stderr, "quintor-pcx: %s: %s\n", path.c_str(), ec.message().c_str());
  // This call overwrites ec, so the rename's message has to be printed first.
  fs::remove(temporary, ec);
  return false;
}

bool writePreview(const std::string& path) {
  Frame picture;
  pc().composeVisible(picture);
  std::string error;
  if (WritePng(picture, path, &error)) return true;
  std::fprintf(stderr, "quintor-pcx: %s: %s\n", path.c_str(), error.c_str());
  return false;
}

int makeCar(const std::string& pcxPath, const std::string& previewPath) {
  if (!openGraphics()) return 1;
  drawCarPicture(0, 0);
  IndexedPicture picture{kCarPictureWidth, kCarPictureHeight, {}};
  // Rows go top to bottom, so pixel (x, y) lands at index y * 250 + x: (3, 2) is entry 503 of
  // 25000.
  for (int y = 0; y < kCarPictureHeight; ++y)
    for (int x = 0; x < kCarPictureWidth; ++x)
      picture.colours.push_back(static_cast<std::uint8_t>(GetPixel(x, y)));
  if (!writeFile(pcxPath, encodePcx16(picture))) return 1;
  // The condition groups as (empty or written) ? 0 : 1. A failed preview gives 1, but the PCX file
  // stays.
  return previewPath.empty() || writePreview(previewPath) ? 0 : 1;
}

int render(const std::string& file, const std::string& pngPath) {
  std::error_code ec;
  // A bare file name has no parent path; making it absolute supplies the directory that DosInit
  // needs.
  const fs::path path = fs::absolute(file, ec);
  std::string dosName, error;
  if (ec || !fs::is_regular_file(path, ec) || !HostNameFitsDos(path.filename().string(), dosName)) {
    std::fprintf(stderr, "quintor-pcx: %s: no such file with a DOS 8.3 name\n", file.c_str());
    return 1;
  }
  const std::string dir = path.parent_path().string();
  if (!DosInit(dir, dir, &error) || !openGraphics()) {
    std::fprintf(stderr, "quintor-pcx: %s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  ResetHeap();
  if (const int status = drawPcx(dosName, 0, 0, false); status != kPcxOk) {
    std::fprintf(stderr, "quintor-pcx: %s: cannot be drawn (status %d)\n", file.c_str(), status);
    return 1;
  }
  return writePreview(pngPath) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string command = argv[1];
  const bool car = command == "car" && (argc == 3 || argc == 4);
  if (!car && !(command == "render" && argc == 4)) return usage();
  try {
    // Built inside the try so that a halt during its construction is reported too.
    Machine machine;
    return car ? makeCar(argv[2], argc == 4 ? argv[3] : "") : render(argv[2], argv[3]);
  } catch (const MachineHalt& halt) {
    std::fprintf(stderr, "quintor-pcx: the PC stopped with code %d\n", halt.code);
    return 1;
  }
}
