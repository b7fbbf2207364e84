// A .pcx picture read as the slide tool reads it: its header for the picture's size and
// kind, then the slide shown (the outline glides with the pointer, the picture is drawn
// where it stops), and the picture drawn again at several places: at the screen's corners,
// partly off the screen, inside a small clipping viewport; the last draw erases the file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_pc.h"
#include "graph/graph.h"
#include "media/pcx_picture.h"
#include "media/slide_show.h"

namespace {

struct Place {
  int x, y;
};

constexpr Place kPlaces[] = {{0, 0}, {639, 348}, {600, 320}, {-300, -100}, {-5, 340}};

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "quintor fuzz: pcx: %s\n", what);
  std::abort();
}

bool KnownStatus(int status) {
  return status == kPcxOk || status == kPcxFileError || status == kPcxCannotDraw;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The slide's glide waits for its steps; drawing waits for nothing.
  RunOnFuzzPc({data, size, "FUZZ.PCX"}, {10'000'000, {}}, [] {
    PcxInfo info;
    Require(readPcxInfo("FUZZ.PCX", info) != kPcxNotFound, "the picture is not found");
    Require(KnownStatus(showSlide("FUZZ.PCX")), "a status the reader does not give");
    for (const Place& place : kPlaces)
      Require(KnownStatus(drawPcx("FUZZ.PCX", place.x, place.y, false)),
              "a status the reader does not give");
    SetViewPort(200, 100, 260, 130, ClipOn);
    drawPcx("FUZZ.PCX", -10, -10, true);
  });
  return 0;
}
