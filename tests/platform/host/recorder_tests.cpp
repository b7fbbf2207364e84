// The recordings read back with the image libraries: PNG screenshots and the WAV of the
// speaker.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "host/recorders/png_writer.h"
#include "host/recorders/wav_writer.h"
#include "platform/host/recorder_fixture.h"
#include "platform/host/test_images.h"

namespace {

// --- PNG ---

TEST_F(RecorderTest, PngHoldsEveryPixelInItsColour) {
  Frame frame = SolidFrame(0);
  // Blocks of 40 by 22 pixels take the palette indexes in diagonal steps: pixel (100, 50) gets 2 +
  // 2 = 4.
  for (int y = 0; y < Frame::kHeight; ++y)
    for (int x = 0; x < Frame::kWidth; ++x)
      frame.index[y * Frame::kWidth + x] = static_cast<std::uint8_t>((x / 40 + y / 22) % 16);
  // The three bytes differ, so swapped colour channels would show.
  frame.rgb[3] = 0x123456;  // any colour, not only the EGA's
  const std::string path = tempPath("round.png");
  std::string error;
  ASSERT_TRUE(WritePng(frame, path, &error)) << error;
  RgbImage image;
  ASSERT_TRUE(ReadPng(path, image));
  // The sizes are asserted first because the loop below reads the image at every frame position.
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

// --- WAV ---

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Puts a little-endian number together from its highest byte down: 44 AC 00 00 gives 0xAC44, which
// is 44100. There is no bounds check, so the callers assert the file's size first.
std::uint32_t Le(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
  return value;
}

std::string Tag(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::string(bytes.begin() + static_cast<long>(at),
                     bytes.begin() + static_cast<long>(at) + 4);
}

// The index counts samples after the header, two bytes each. The cast restores the sign: 0xE0C0 is
// 57536 unsigned and -8000 as a sample.
std::int16_t Sample(const std::vector<std::uint8_t>& bytes, std::size_t index) {
  return static_cast<std::int16_t>(Le(bytes, WavWriter::kHeaderBytes + 2 * index, 2));
}

TEST_F(RecorderTest, WavHeaderDescribesMono16BitPcmOfTheRunsLength) {
  const std::string path = tempPath("quiet.wav");
  WavWriter wav;
  std::string error;
  ASSERT_TRUE(wav.open(path, &error)) << error;
  // No tone was given, so the end time alone sets the length and the whole run must be filled with
  // silence.
  ASSERT_TRUE(wav.finish(Seconds(2.5), &error)) << error;
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  const std::uint32_t samples = 110'250;  // 2.5 s at 44100 Hz
  ASSERT_EQ(bytes.size(), 44u + 2 * samples);
  EXPECT_EQ(Tag(bytes, 0), "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes, plus the
  // samples.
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
  // Each tone holds until the next call: 1000 Hz runs from sample 4410 (0.1 s) up to 26460 (0.6
  // s), and silence from there to the end at 44100.
  wav.tone(Seconds(0.1), 1000);
  wav.tone(Seconds(0.6), 0);
  wav.tone(Seconds(0.8), 30000);  // above what 44100 Hz can hold: silence
  ASSERT_TRUE(wav.finish(Seconds(1), nullptr));
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  ASSERT_EQ(bytes.size(), 44u + 2 * 44100);

  int rises = 0;
  std::size_t firstRise = 0, lastRise = 0;
  // Starts one sample into the tone because each step also looks at the sample before; sample 4410
  // is checked on its own below.
  for (std::size_t i = 4410 + 1; i < 26460; ++i) {
    EXPECT_EQ(std::abs(Sample(bytes, i)), 8000) << i;
    if (Sample(bytes, i - 1) < 0 && Sample(bytes, i) > 0) {
      if (rises++ == 0) firstRise = i;
      lastRise = i;
    }
  }
  // 0.5 s of 1000 Hz: 500 cycles of 44.1 samples.
  EXPECT_NEAR(rises, 500, 1);
  // From the first rise to the last there are rises - 1 periods. Averaging over them evens out
  // single periods, which can only be whole samples long.
  EXPECT_NEAR(static_cast<double>(lastRise - firstRise) / (rises - 1), 44.1, 0.05);
  EXPECT_EQ(Sample(bytes, 4409), 0);
  EXPECT_NE(Sample(bytes, 4410), 0);
  for (std::size_t i = 26460; i < 44100; ++i) ASSERT_EQ(Sample(bytes, i), 0) << i;
}

}  // namespace
