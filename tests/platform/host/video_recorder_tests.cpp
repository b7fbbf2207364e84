// The video recorder on its own, fed with pictures of both display modes and a tone, read
// back by FFmpeg's demuxers and decoders: each picture, text mode too, shown from its own
// moment as the screen it was made from, the sound as long as the pictures, a chapter
// where the scene started, and no file at all when the recording is not finished.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "ega/ega.h"
#include "host/video/video_recorder.h"
#include "platform/host/recorder_fixture.h"
#include "platform/host/video_probe.h"

namespace {

// The largest difference of a channel after the codecs, less than half the step between
// two EGA levels.
constexpr double kCodecTolerance = 32;

double WorstError(const std::vector<BlockColor>& decoded, const Frame& frame) {
  double worst = 0;
  for (int y = 0; y < Frame::kHeight; ++y)
    for (int x = 0; x < Frame::kWidth; ++x) {
      const std::uint32_t rgb = frame.pixelRgb(x, y);
      const BlockColor& c = decoded[y * Frame::kWidth + x];
      worst = std::max({worst, std::fabs(c.r - (rgb >> 16)), std::fabs(c.g - (rgb >> 8 & 0xFF)),
                        std::fabs(c.b - (rgb & 0xFF))});
    }
  return worst;
}

// Blocks of every colour, as the graphics screen has them.
Frame Blocks() {
  Frame frame = SolidFrame(1);
  std::mt19937 random(9);
  for (int y = 0; y < Frame::kHeight; y += 14)
    for (int x = 0; x < Frame::kWidth; x += 16)
      FillRect(frame, x, y, 16, 14, static_cast<std::uint8_t>(random() % 16));
  return frame;
}

// The text screen with characters in several colours, composed by the EGA.
Frame TextScreenPicture() {
  Ega ega;
  ega.setMode(Ega::Mode::Text80x25);
  ega.text().cursorHidden = true;
  for (int row = 0; row < 25; ++row)
    for (int column = 0; column < 80; ++column) {
      ega.text().charAt(column, row) = static_cast<std::uint8_t>('A' + (row + column) % 26);
      ega.text().attrAt(column, row) =
          static_cast<std::uint8_t>((row % 7) << 4 | (column % 15 + 1));
    }
  Frame frame;
  ega.compose(frame, true);
  return frame;
}

class VideoRecorderTest : public RecorderTest, public ::testing::WithParamInterface<VideoFormat> {
 protected:
  std::string file() { return tempPath(GetParam() == VideoFormat::Mp4 ? "run.mp4" : "run.webm"); }
  Machine machine;
  RunControl control{machine, std::nullopt, false, 1};
  LectureTimeline timeline{machine, LectureTexts{}};
};

TEST_P(VideoRecorderTest, EachPictureShowsFromItsMomentInBothDisplayModes) {
  VideoRecorder recorder(machine, control, GetParam());
  std::string error;
  ASSERT_TRUE(recorder.open(file(), &error)) << error;
  const Frame blocks = Blocks();
  const Frame text = TextScreenPicture();
  Frame recoloured = text;
  recoloured.rgb[1] = egaColorToRgb(0x3E);  // the same indices in another colour
  timeline.titleScreenShown();
  recorder.frame(blocks, 0);
  recorder.tone(Seconds(0.2), 440);
  machine.delayMs(1000);
  timeline.sceneStarted(1);
  recorder.sceneStarted(1);
  recorder.frame(text, Seconds(1.2));
  recorder.tone(Seconds(1.5), 0);
  recorder.frame(recoloured, Seconds(2));
  timeline.finish(Seconds(3), 0);
  ASSERT_TRUE(recorder.finish(Seconds(3), timeline, &error)) << error;

  VideoProbe probe;
  ASSERT_TRUE(probe.open(file(), error)) << error;
  EXPECT_NEAR(probe.duration(), 3.0, 0.05);
  const std::vector<ProbedChapter> chapters = probe.chapters();
  ASSERT_EQ(chapters.size(), 2u);
  EXPECT_NEAR(chapters[1].start, 1.0, 0.001);
  const struct {
    double seconds;
    const Frame* frame;
  } moments[] = {{0.5, &blocks}, {1.1, &blocks}, {1.5, &text}, {2.5, &recoloured}};
  for (const auto& [seconds, frame] : moments) {
    SCOPED_TRACE(seconds);
    std::vector<BlockColor> decoded;
    ASSERT_TRUE(probe.pictureAt(seconds, decoded, error)) << error;
    EXPECT_LT(WorstError(decoded, *frame), kCodecTolerance);
  }
}

TEST_P(VideoRecorderTest, ARecordingNotFinishedLeavesNoFile) {
  {
    VideoRecorder recorder(machine, control, GetParam());
    std::string error;
    ASSERT_TRUE(recorder.open(file(), &error)) << error;
    recorder.frame(Blocks(), 0);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

INSTANTIATE_TEST_SUITE_P(Formats, VideoRecorderTest,
                         ::testing::Values(VideoFormat::Mp4, VideoFormat::Webm),
                         [](const ::testing::TestParamInfo<VideoFormat>& p) {
                           return p.param == VideoFormat::Mp4 ? "Mp4" : "Webm";
                         });

}  // namespace
