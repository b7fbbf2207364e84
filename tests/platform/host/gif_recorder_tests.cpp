// The animated GIF read back with giflib: merged frames, changed rectangles with their
// unchanged pixels transparent, colour tables, delays that add up to the run, and every
// image, composed over the ones before, showing exactly the frame it stands for.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "host/recorders/gif_recorder.h"
#include "platform/host/recorder_fixture.h"
#include "platform/host/test_images.h"

namespace {

struct GifFile {
  GifFileType* gif = nullptr;
  explicit GifFile(const std::string& path) {
    int error = 0;
    gif = DGifOpenFileName(path.c_str(), &error);
    if (gif && DGifSlurp(gif) != GIF_OK) close();
  }
  ~GifFile() { close(); }
  GifFile(const GifFile&) = delete;
  GifFile& operator=(const GifFile&) = delete;
  void close() {
    if (gif) DGifCloseFile(gif, nullptr);
    gif = nullptr;
  }
  GraphicsControlBlock control(int image) const {
    GraphicsControlBlock block{};
    DGifSavedExtensionToGCB(gif, image, &block);
    return block;
  }
  int delayCs(int image) const { return control(image).DelayTime; }
  int totalCs() const {
    int total = 0;
    for (int i = 0; i < gif->ImageCount; ++i) total += delayCs(i);
    return total;
  }
  const GifImageDesc& desc(int image) const { return gif->SavedImages[image].ImageDesc; }
  // Draws image i over canvas (no disposal); its transparent pixels leave the canvas.
  void drawImage(int i, RgbImage& canvas) const {
    const SavedImage& image = gif->SavedImages[i];
    const ColorMapObject* map =
        image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    const int transparent = control(i).TransparentColor;
    for (int y = 0; y < image.ImageDesc.Height; ++y) {
      for (int x = 0; x < image.ImageDesc.Width; ++x) {
        const int value = image.RasterBits[y * image.ImageDesc.Width + x];
        if (value == transparent) continue;
        const GifColorType c = map->Colors[value];
        canvas.pixels[(image.ImageDesc.Top + y) * canvas.width + image.ImageDesc.Left + x] =
            static_cast<std::uint32_t>(c.Red << 16 | c.Green << 8 | c.Blue);
      }
    }
  }
  RgbImage blankCanvas() const {
    return {gif->SWidth, gif->SHeight, std::vector<std::uint32_t>(gif->SWidth * gif->SHeight, 0)};
  }
  // The canvas after images 0..last.
  RgbImage canvasAfter(int last) const {
    RgbImage canvas = blankCanvas();
    for (int i = 0; i <= last; ++i) drawImage(i, canvas);
    return canvas;
  }
};

int WrongPixels(const RgbImage& canvas, const Frame& frame) {
  int wrong = 0;
  for (int y = 0; y < Frame::kHeight; ++y)
    for (int x = 0; x < Frame::kWidth; ++x) wrong += canvas.at(x, y) != frame.pixelRgb(x, y);
  return wrong;
}

TEST_F(RecorderTest, GifMergesIdenticalFramesAndStoresOnlyTheChangedRectangle) {
  const std::string path = tempPath("run.gif");
  GifRecorder gif;
  std::string error;
  ASSERT_TRUE(gif.open(path, &error)) << error;
  Frame frame = SolidFrame(1);
  gif.frame(frame, Seconds(0));
  gif.frame(frame, Seconds(0.5));  // identical: merged
  FillRect(frame, 100, 50, 10, 5, 14);
  gif.frame(frame, Seconds(1));
  gif.frame(frame, Seconds(1.5));
  frame.rgb[1] = egaColorToRgb(0x18);  // the palette changes: every pixel of colour 1 changes
  gif.frame(frame, Seconds(2));
  ASSERT_TRUE(gif.finish(Seconds(3), &error)) << error;

  GifFile file(path);
  ASSERT_NE(file.gif, nullptr);
  EXPECT_EQ(file.gif->SWidth, 640);
  EXPECT_EQ(file.gif->SHeight, 350);
  ASSERT_EQ(file.gif->ImageCount, 3);
  EXPECT_EQ(file.delayCs(0), 100);
  EXPECT_EQ(file.delayCs(1), 100);
  EXPECT_EQ(file.delayCs(2), 100);
  EXPECT_EQ(file.desc(1).Left, 100);
  EXPECT_EQ(file.desc(1).Top, 50);
  EXPECT_EQ(file.desc(1).Width, 10);
  EXPECT_EQ(file.desc(1).Height, 5);
  EXPECT_EQ(file.desc(2).Width, 640);
  EXPECT_EQ(file.desc(2).Height, 350);
  // The new colour found a place in the global table; the yellow pixels did not change.
  EXPECT_EQ(file.desc(2).ColorMap, nullptr);
  EXPECT_NE(file.control(2).TransparentColor, NO_TRANSPARENT_COLOR);

  const RgbImage second = file.canvasAfter(1);
  EXPECT_EQ(second.at(105, 52), 0xFFFF55u);  // inside the rectangle: colour 14, yellow
  EXPECT_EQ(second.at(99, 52), 0x0000AAu);   // outside: colour 1, blue
  const RgbImage third = file.canvasAfter(2);
  EXPECT_EQ(WrongPixels(third, frame), 0);
}

TEST_F(RecorderTest, GifDelaysAddUpToTheRunAndNoneIsTooShortToPlay) {
  const std::string path = tempPath("glide.gif");
  GifRecorder gif;
  ASSERT_TRUE(gif.open(path, nullptr));
  // A moving square at 70 frames a second for one second.
  for (int i = 0; i < 70; ++i) {
    Frame frame = SolidFrame(0);
    FillRect(frame, 5 * i, 100, 8, 8, 15);
    gif.frame(frame, static_cast<std::uint64_t>(i * 1e6 / 70));
  }
  ASSERT_TRUE(gif.finish(Seconds(1), nullptr));
  GifFile file(path);
  ASSERT_NE(file.gif, nullptr);
  EXPECT_EQ(file.totalCs(), 100);
  // Frames 1/70 s apart combine in twos and threes; the last one lasts to the end.
  EXPECT_GE(file.gif->ImageCount, 100 / 3);
  for (int i = 0; i + 1 < file.gif->ImageCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(file.delayCs(i), GifRecorder::kMinDelayCs);
  }
  // The last picture is the one the run ended on.
  EXPECT_EQ(file.canvasAfter(file.gif->ImageCount - 1).at(5 * 69 + 3, 103), 0xFFFFFFu);
  EXPECT_EQ(file.canvasAfter(file.gif->ImageCount - 1).at(5 * 68 + 3, 103), 0x000000u);
}

TEST_F(RecorderTest, GifDelaysNeverDriftFromTheRunsClock) {
  // Frames at odd microseconds: each image starts at its frame's time, rounded to 1/100 s.
  const std::string path = tempPath("drift.gif");
  GifRecorder gif;
  ASSERT_TRUE(gif.open(path, nullptr));
  std::vector<std::uint64_t> times;
  for (int i = 0; i < 200; ++i) {
    Frame frame = SolidFrame(static_cast<std::uint8_t>(i % 16));
    times.push_back(static_cast<std::uint64_t>(i) * 33'337 + 1'234);
    gif.frame(frame, times.back());
  }
  ASSERT_TRUE(gif.finish(times.back() + 500'000, nullptr));
  GifFile file(path);
  ASSERT_NE(file.gif, nullptr);
  ASSERT_EQ(file.gif->ImageCount, 200);
  std::int64_t startCs = 0;
  for (int i = 0; i < 200; ++i) {
    const auto expected = static_cast<std::int64_t>((times[i] - times[0] + 5000) / 10000);
    ASSERT_EQ(startCs, expected) << i;
    startCs += file.delayCs(i);
  }
}

TEST_F(RecorderTest, GifPictureThatReturnsToTheCanvasOnlyLengthensTheImageBefore) {
  const std::string path = tempPath("back.gif");
  GifRecorder gif;
  ASSERT_TRUE(gif.open(path, nullptr));
  Frame frame = SolidFrame(2);
  gif.frame(frame, Seconds(0));
  FillRect(frame, 10, 10, 4, 4, 15);
  gif.frame(frame, Seconds(1));
  FillRect(frame, 10, 10, 4, 4, 2);
  gif.frame(frame, Seconds(1.005));  // merged with the one before: back as it was
  FillRect(frame, 200, 10, 4, 4, 15);
  gif.frame(frame, Seconds(2));
  ASSERT_TRUE(gif.finish(Seconds(3), nullptr));
  GifFile file(path);
  ASSERT_NE(file.gif, nullptr);
  ASSERT_EQ(file.gif->ImageCount, 2);
  EXPECT_EQ(file.delayCs(0), 200);
  EXPECT_EQ(file.delayCs(1), 100);
  EXPECT_EQ(file.desc(1).Left, 200);
}

TEST_F(RecorderTest, GifStillPictureLongerThanTheLongestDelayTakesMoreImages) {
  const std::string path = tempPath("still.gif");
  GifRecorder gif;
  ASSERT_TRUE(gif.open(path, nullptr));
  gif.frame(SolidFrame(2), Seconds(0.2));
  ASSERT_TRUE(gif.finish(Seconds(700.2), nullptr));
  GifFile file(path);
  ASSERT_NE(file.gif, nullptr);
  ASSERT_EQ(file.gif->ImageCount, 2);
  EXPECT_EQ(file.delayCs(0), 65535);
  EXPECT_EQ(file.delayCs(1), 70000 - 65535);
  EXPECT_EQ(file.desc(1).Width, 1);
  EXPECT_EQ(file.canvasAfter(1).at(0, 0), 0x00AA00u);
}

TEST_F(RecorderTest, GifOfARunWithoutFramesIsStillAPicture) {
  const std::string path = tempPath("empty.gif");
  GifRecorder gif;
  ASSERT_TRUE(gif.open(path, nullptr));
  ASSERT_TRUE(gif.finish(Seconds(0), nullptr));
  GifFile file(path);
  ASSERT_NE(file.gif, nullptr);
  EXPECT_EQ(file.gif->ImageCount, 1);
}

TEST_F(RecorderTest, GifThatCannotBeCreatedSaysWhere) {
  const std::string path = tempPath("no/such/dir.gif");
  GifRecorder gif;
  std::string error;
  EXPECT_FALSE(gif.open(path, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  gif.frame(SolidFrame(0), 0);  // a recorder that did not open ignores frames
}

// A run of frames with every kind of change: noise that fills the LZW dictionary again and
// again, shapes moving over a background that partly shows through, palettes changing and
// more colours than the global table holds. Each frame says which rows changed, as the
// machine's composer does. Every image, drawn over the ones before, gives its frame.
class GifSequence : public RecorderTest {
 protected:
  void add(Frame frame, int top, int bottom) {
    frame.changedRows.reset();
    for (int y = top; y < bottom; ++y) frame.changedRows.set(y);
    if (frames_.empty()) frame.changedRows.set();
    frames_.push_back(frame);
  }
  std::vector<Frame> frames_;
};

TEST_F(GifSequence, EveryImageShowsItsFrame) {
  std::mt19937 random(5);
  Frame frame = SolidFrame(1);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < Frame::kWidth; ++x)
      frame.index[y * Frame::kWidth + x] = static_cast<std::uint8_t>(random() % 16);
  add(frame, 0, 350);
  for (int step = 0; step < 12; ++step) {
    const int top = 100 + 7 * step;
    FillRect(frame, 20 * step, top, 90, 30, static_cast<std::uint8_t>(step % 3 ? 7 : 1));
    FillRect(frame, 20 * step + 30, top + 10, 20, 5, 4);
    add(frame, top, top + 30);
  }
  for (int i = 0; i < 300; ++i) frame.index[random() % frame.index.size()] ^= 0x0A;
  add(frame, 0, 350);
  frame.rgb[7] = egaColorToRgb(0x18);  // a new colour
  frame.rgb[4] = frame.rgb[1];         // two entries of one colour
  add(frame, 0, 350);
  // Colours beyond what one table holds: each frame brings sixteen new ones.
  for (int k = 0; k < 18; ++k) {
    for (int i = 0; i < 16; ++i)
      frame.rgb[i] = 0x800000u | static_cast<std::uint32_t>(k * 16 + i) << 4;
    FillRect(frame, 300, 200, 50 + k, 50, static_cast<std::uint8_t>(k % 16));
    add(frame, 0, 350);
  }

  const std::string path = tempPath("sequence.gif");
  GifRecorder gif;
  ASSERT_TRUE(gif.open(path, nullptr));
  for (std::size_t i = 0; i < frames_.size(); ++i) gif.frame(frames_[i], Seconds(0.1 * i));
  ASSERT_TRUE(gif.finish(Seconds(0.1 * frames_.size()), nullptr));
  GifFile file(path);
  ASSERT_NE(file.gif, nullptr);
  ASSERT_EQ(static_cast<std::size_t>(file.gif->ImageCount), frames_.size());
  RgbImage canvas = file.blankCanvas();
  bool anyLocalTable = false;
  for (int i = 0; i < file.gif->ImageCount; ++i) {
    SCOPED_TRACE(i);
    file.drawImage(i, canvas);
    EXPECT_EQ(WrongPixels(canvas, frames_[i]), 0);
    anyLocalTable = anyLocalTable || file.desc(i).ColorMap != nullptr;
  }
  EXPECT_TRUE(anyLocalTable);
  EXPECT_EQ(file.gif->SColorMap->ColorCount, GifRecorder::kGlobalColors);
}

}  // namespace
