// The recordings read back with the image libraries: PNG screenshots, the animated GIF
// (merged frames, changed rectangles, colour tables, delays) and the WAV of the speaker.

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/headless/gif_recorder.h"
#include "host/headless/png_writer.h"
#include "host/headless/wav_writer.h"
#include "platform/host/test_images.h"

namespace {

constexpr std::array<std::uint8_t, 16> kEgaDefaultColors = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

Frame SolidFrame(std::uint8_t index) {
  Frame frame;
  frame.index.fill(index);
  for (int i = 0; i < 16; ++i) frame.rgb[i] = egaColorToRgb(kEgaDefaultColors[i]);
  return frame;
}

void FillRect(Frame& frame, int left, int top, int width, int height, std::uint8_t index) {
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) frame.index[y * Frame::kWidth + x] = index;
}

constexpr std::uint64_t Seconds(double s) {
  return static_cast<std::uint64_t>(s * 1e6);
}

class RecorderTest : public ::testing::Test {
 protected:
  std::string tempPath(const std::string& name) {
    if (dir_.empty()) {
      dir_ = std::filesystem::temp_directory_path() /
             ("quintor-recorders-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
      std::filesystem::create_directories(dir_);
    }
    return (dir_ / name).string();
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

// --- PNG ---

TEST_F(RecorderTest, PngHoldsEveryPixelInItsColour) {
  Frame frame = SolidFrame(0);
  for (int y = 0; y < Frame::kHeight; ++y)
    for (int x = 0; x < Frame::kWidth; ++x)
      frame.index[y * Frame::kWidth + x] = static_cast<std::uint8_t>((x / 40 + y / 22) % 16);
  frame.rgb[3] = 0x123456;  // any colour, not only the EGA's
  const std::string path = tempPath("round.png");
  std::string error;
  ASSERT_TRUE(WritePng(frame, path, &error)) << error;
  RgbImage image;
  ASSERT_TRUE(ReadPng(path, image));
  ASSERT_EQ(image.width, Frame::kWidth);
  ASSERT_EQ(image.height, Frame::kHeight);
  int wrong = 0;
  for (int y = 0; y < Frame::kHeight; ++y)
    for (int x = 0; x < Frame::kWidth; ++x) wrong += image.at(x, y) != frame.pixelRgb(x, y);
  EXPECT_EQ(wrong, 0);
}

TEST_F(RecorderTest, PngThatCannotBeCreatedSaysWhere) {
  const std::string path = tempPath("no/such/dir.png");
  std::string error;
  EXPECT_FALSE(WritePng(SolidFrame(1), path, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
}

// --- GIF ---

struct GifFile {
  GifFileType* gif = nullptr;
  explicit GifFile(const std::string& path) {
    int error = 0;
    gif = DGifOpenFileName(path.c_str(), &error);
    if (gif && DGifSlurp(gif) != GIF_OK) close();
  }
  ~GifFile() { close(); }
  void close() {
    if (gif) DGifCloseFile(gif, nullptr);
    gif = nullptr;
  }
  int delayCs(int image) const {
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, image, &control);
    return control.DelayTime;
  }
  int totalCs() const {
    int total = 0;
    for (int i = 0; i < gif->ImageCount; ++i) total += delayCs(i);
    return total;
  }
  const GifImageDesc& desc(int image) const { return gif->SavedImages[image].ImageDesc; }
  // The canvas after images 0..last, each drawn over the one before (no disposal).
  RgbImage canvasAfter(int last) const {
    RgbImage canvas{gif->SWidth, gif->SHeight,
                    std::vector<std::uint32_t>(gif->SWidth * gif->SHeight, 0)};
    for (int i = 0; i <= last; ++i) {
      const SavedImage& image = gif->SavedImages[i];
      const ColorMapObject* map =
          image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
      for (int y = 0; y < image.ImageDesc.Height; ++y) {
        for (int x = 0; x < image.ImageDesc.Width; ++x) {
          const GifColorType c = map->Colors[image.RasterBits[y * image.ImageDesc.Width + x]];
          canvas.pixels[(image.ImageDesc.Top + y) * canvas.width + image.ImageDesc.Left + x] =
              static_cast<std::uint32_t>(c.Red << 16 | c.Green << 8 | c.Blue);
        }
      }
    }
    return canvas;
  }
};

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
  frame.rgb[1] = egaColorToRgb(0x18);  // the palette changes: a whole picture, local colours
  gif.frame(frame, Seconds(2));
  ASSERT_TRUE(gif.finish(Seconds(3), &error)) << error;

  GifFile file(path);
  ASSERT_NE(file.gif, nullptr);
  EXPECT_EQ(file.gif->SWidth, 640);
  EXPECT_EQ(file.gif->SHeight, 350);
  ASSERT_EQ(file.gif->ImageCount, 3);
  EXPECT_EQ(file.gif->SColorMap->ColorCount, 16);
  EXPECT_EQ(file.delayCs(0), 100);
  EXPECT_EQ(file.delayCs(1), 100);
  EXPECT_EQ(file.delayCs(2), 100);
  EXPECT_EQ(file.desc(1).Left, 100);
  EXPECT_EQ(file.desc(1).Top, 50);
  EXPECT_EQ(file.desc(1).Width, 10);
  EXPECT_EQ(file.desc(1).Height, 5);
  EXPECT_EQ(file.desc(1).ColorMap, nullptr);
  EXPECT_EQ(file.desc(2).Width, 640);
  ASSERT_NE(file.desc(2).ColorMap, nullptr);

  const RgbImage second = file.canvasAfter(1);
  EXPECT_EQ(second.at(105, 52), 0xFFFF55u);  // inside the rectangle: colour 14, yellow
  EXPECT_EQ(second.at(99, 52), 0x0000AAu);   // outside: colour 1, blue
  const RgbImage third = file.canvasAfter(2);
  EXPECT_EQ(third.at(99, 52), egaColorToRgb(0x18));
  EXPECT_EQ(third.at(105, 52), 0xFFFF55u);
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

// --- WAV ---

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::uint32_t Le(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
  return value;
}

std::string Tag(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::string(bytes.begin() + static_cast<long>(at),
                     bytes.begin() + static_cast<long>(at) + 4);
}

std::int16_t Sample(const std::vector<std::uint8_t>& bytes, std::size_t index) {
  return static_cast<std::int16_t>(Le(bytes, WavWriter::kHeaderBytes + 2 * index, 2));
}

TEST_F(RecorderTest, WavHeaderDescribesMono16BitPcmOfTheRunsLength) {
  const std::string path = tempPath("quiet.wav");
  WavWriter wav;
  std::string error;
  ASSERT_TRUE(wav.open(path, &error)) << error;
  ASSERT_TRUE(wav.finish(Seconds(2.5), &error)) << error;
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  const std::uint32_t samples = 110'250;  // 2.5 s at 44100 Hz
  ASSERT_EQ(bytes.size(), 44u + 2 * samples);
  EXPECT_EQ(Tag(bytes, 0), "RIFF");
  EXPECT_EQ(Le(bytes, 4, 4), 36 + 2 * samples);
  EXPECT_EQ(Tag(bytes, 8), "WAVE");
  EXPECT_EQ(Tag(bytes, 12), "fmt ");
  EXPECT_EQ(Le(bytes, 16, 4), 16u);
  EXPECT_EQ(Le(bytes, 20, 2), 1u);      // PCM
  EXPECT_EQ(Le(bytes, 22, 2), 1u);      // mono
  EXPECT_EQ(Le(bytes, 24, 4), 44100u);  // samples a second
  EXPECT_EQ(Le(bytes, 28, 4), 88200u);  // bytes a second
  EXPECT_EQ(Le(bytes, 32, 2), 2u);      // bytes a sample
  EXPECT_EQ(Le(bytes, 34, 2), 16u);     // bits a sample
  EXPECT_EQ(Tag(bytes, 36), "data");
  EXPECT_EQ(Le(bytes, 40, 4), 2 * samples);
  for (std::size_t i = 0; i < samples; i += 997) EXPECT_EQ(Sample(bytes, i), 0);
}

TEST_F(RecorderTest, WavToneIsASquareWaveOfItsFrequencyBetweenSilences) {
  const std::string path = tempPath("tone.wav");
  WavWriter wav;
  ASSERT_TRUE(wav.open(path, nullptr));
  wav.tone(Seconds(0.1), 1000);
  wav.tone(Seconds(0.6), 0);
  wav.tone(Seconds(0.8), 30000);  // above what 44100 Hz can hold: silence
  ASSERT_TRUE(wav.finish(Seconds(1), nullptr));
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  ASSERT_EQ(bytes.size(), 44u + 2 * 44100);

  int rises = 0;
  std::size_t firstRise = 0, lastRise = 0;
  for (std::size_t i = 4410 + 1; i < 26460; ++i) {
    EXPECT_EQ(std::abs(Sample(bytes, i)), 8000) << i;
    if (Sample(bytes, i - 1) < 0 && Sample(bytes, i) > 0) {
      if (rises++ == 0) firstRise = i;
      lastRise = i;
    }
  }
  // 0.5 s of 1000 Hz: 500 cycles of 44.1 samples.
  EXPECT_NEAR(rises, 500, 1);
  EXPECT_NEAR(static_cast<double>(lastRise - firstRise) / (rises - 1), 44.1, 0.05);
  EXPECT_EQ(Sample(bytes, 4409), 0);
  EXPECT_NE(Sample(bytes, 4410), 0);
  for (std::size_t i = 26460; i < 44100; ++i) ASSERT_EQ(Sample(bytes, i), 0) << i;
}

}  // namespace
