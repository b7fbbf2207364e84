// The recordings of one run read back by FFmpeg's own demuxers and decoders, giflib and the
// text: the MP4 and WebM videos (streams, size and shape, duration, chapters, subtitle
// tracks, pictures against the screenshots of the same moments), the GIF against the same
// screenshots, and the WebVTT files.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "e2e/recording_run.h"
#include "platform/host/test_images.h"
#include "platform/host/video_probe.h"

namespace {

// The largest difference of a channel that a pixel may show after the video codecs: less
// than half of the 85 between two EGA levels, so every pixel is nearest its own colour.
constexpr double kCodecTolerance = 32;
constexpr int kChapters = 14;  // the opening title and scenes 1 to 13

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

class RecordingTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(run().error, ""); }
  static const RecordingRun& run() { return TheRecordingRun(); }
};

struct Format {
  const char* file;
  AVCodecID video;
  AVCodecID audio;
  AVCodecID subtitles;
  std::string englishFirst;  // the first English cue as the file holds it
};

void PrintTo(const Format& format, std::ostream* out) {
  *out << format.file;
}

const Format kFormats[] = {
    {"lecture.mp4", AV_CODEC_ID_H264, AV_CODEC_ID_AAC, AV_CODEC_ID_MOV_TEXT,
     "Welcome & <welcome>!\nThis is the first window."},
    {"lecture.webm", AV_CODEC_ID_VP9, AV_CODEC_ID_OPUS, AV_CODEC_ID_WEBVTT,
     "Welcome &amp; &lt;welcome&gt;!\nThis is the first window."},
};

class VideoTest : public RecordingTest, public ::testing::WithParamInterface<Format> {
 protected:
  void SetUp() override {
    RecordingTest::SetUp();
    std::string error;
    ASSERT_TRUE(probe.open(run().path(GetParam().file), error)) << error;
  }
  VideoProbe probe;
};

TEST_P(VideoTest, HoldsThePictureTheSoundAndTwoSubtitleTracks) {
  std::vector<ProbedStream> streams = probe.streams();
  std::erase_if(streams, [](const ProbedStream& s) { return s.attached; });
  ASSERT_EQ(streams.size(), 4u);
  EXPECT_EQ(streams[0].type, AVMEDIA_TYPE_VIDEO);
  EXPECT_EQ(streams[0].codec, GetParam().video);
  EXPECT_EQ(streams[0].width, 1280);
  EXPECT_EQ(streams[0].height, 700);
  // Shown at 4:3: 933.3 pixels wide (WebM stores whole display pixels, 933).
  const double displayWidth = streams[0].width * av_q2d(streams[0].sampleAspect);
  EXPECT_NEAR(displayWidth, 700.0 * 4 / 3, 0.5);
  EXPECT_EQ(streams[1].type, AVMEDIA_TYPE_AUDIO);
  EXPECT_EQ(streams[1].codec, GetParam().audio);
  EXPECT_EQ(streams[2].type, AVMEDIA_TYPE_SUBTITLE);
  EXPECT_EQ(streams[2].codec, GetParam().subtitles);
  EXPECT_EQ(streams[2].language, "rus");
  EXPECT_EQ(streams[3].type, AVMEDIA_TYPE_SUBTITLE);
  EXPECT_EQ(streams[3].language, "eng");
}

TEST_P(VideoTest, LastsAsLongAsTheRun) {
  EXPECT_NEAR(probe.duration(), run().endSeconds, 0.1);
}

TEST_P(VideoTest, HasAChapterForTheTitleAndEachSceneWhereItStarts) {
  const std::vector<ProbedChapter> chapters = probe.chapters();
  ASSERT_EQ(chapters.size(), static_cast<std::size_t>(kChapters));
  EXPECT_EQ(chapters[0].start, 0);
  EXPECT_EQ(chapters[0].title, "Заставка");
  EXPECT_EQ(chapters[1].title, "Дизайнер кадров");
  EXPECT_EQ(chapters[2].title, "scene_clear_frame");  // no title of its own
  EXPECT_EQ(chapters[12].title, "Раскладка клавиатуры");
  for (int scene = 1; scene < kChapters; ++scene) {
    SCOPED_TRACE(scene);
    ASSERT_EQ(run().sceneStarts.at(scene).size(), 1u);
    EXPECT_NEAR(chapters[scene].start, run().sceneStarts.at(scene)[0], 0.051);
    EXPECT_NEAR(chapters[scene - 1].end, chapters[scene].start, 1e-9);
  }
  // MP4 ends its last chapter with the file, whose AAC track is whole frames of 1024
  // samples: up to one such frame after the run.
  EXPECT_NEAR(chapters.back().end, run().endSeconds, 1024.0 / 44100);
}

TEST_P(VideoTest, SubtitleTracksBeginWithTheFirstCaptionInBothLanguages) {
  const std::vector<ProbedStream> streams = probe.streams();
  std::vector<ProbedSubtitle> russian, english;
  for (const ProbedSubtitle& s : probe.subtitles())
    (streams[s.stream].language == "rus" ? russian : english).push_back(s);
  ASSERT_EQ(russian.size(), run().cues.size());
  ASSERT_EQ(english.size(), 3u);  // the windows the test's quintor.en.txt has
  EXPECT_EQ(russian[0].text, Joined(FirstCaptionLines(run().programDir)));
  EXPECT_EQ(english[0].text, GetParam().englishFirst);
  EXPECT_NEAR(russian[0].start, run().cues[0].start, 0.0011);
  EXPECT_NEAR(russian[0].end, run().cues[0].end, 0.0011);
  EXPECT_NEAR(english[0].start, run().cues[0].start, 0.0011);
  // The first caption shows over the opening title screen, before the first scene.
  EXPECT_LT(russian[0].end, run().sceneStarts.at(1)[0]);
}

// Each pixel of the decoded picture, from its 2x2 block, against the screenshot of the same
// moment.
TEST_P(VideoTest, PicturesMatchTheScreenshotsOfTheirMoments) {
  for (const Screenshot& shot : run().screenshots) {
    SCOPED_TRACE(shot.seconds);
    RgbImage screen;
    ASSERT_TRUE(ReadPng(shot.path, screen));
    std::vector<BlockColor> picture;
    std::string error;
    ASSERT_TRUE(probe.pictureAt(shot.seconds, picture, error)) << error;
    double worst = 0, total = 0;
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 640; ++x) {
        const std::uint32_t rgb = screen.at(x, y);
        const BlockColor& c = picture[y * 640 + x];
        const double error3 =
            std::max({std::fabs(c.r - (rgb >> 16)), std::fabs(c.g - (rgb >> 8 & 0xFF)),
                      std::fabs(c.b - (rgb & 0xFF))});
        worst = std::max(worst, error3);
        total += error3;
      }
    }
    EXPECT_LT(worst, kCodecTolerance);
    EXPECT_LT(total / (640 * 350), 3.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, VideoTest, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<Format>& p) {
                           return std::string(p.param.file).substr(8) == "mp4" ? "Mp4" : "Webm";
                         });

// The GIF is lossless: composed up to a screenshot's moment, it is that screenshot.
TEST_F(RecordingTest, GifShowsEachScreenshotExactlyAtItsMoment) {
  int code = 0;
  GifFileType* gif = DGifOpenFileName(run().path("lecture.gif").c_str(), &code);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  std::vector<std::uint32_t> canvas(640 * 350, 0);
  double start = 0;  // of the image drawn next, in seconds
  int next = 0;
  for (const Screenshot& shot : run().screenshots) {
    SCOPED_TRACE(shot.seconds);
    // Every image that starts at or before the moment.
    while (next < gif->ImageCount && start <= shot.seconds) {
      GraphicsControlBlock control{};
      DGifSavedExtensionToGCB(gif, next, &control);
      const SavedImage& image = gif->SavedImages[next];
      const ColorMapObject* map =
          image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
      for (int y = 0; y < image.ImageDesc.Height; ++y)
        for (int x = 0; x < image.ImageDesc.Width; ++x) {
          const int value = image.RasterBits[y * image.ImageDesc.Width + x];
          if (value == control.TransparentColor) continue;
          const GifColorType c = map->Colors[value];
          canvas[(image.ImageDesc.Top + y) * 640 + image.ImageDesc.Left + x] =
              static_cast<std::uint32_t>(c.Red << 16 | c.Green << 8 | c.Blue);
        }
      start += control.DelayTime / 100.0;
      ++next;
    }
    RgbImage screen;
    ASSERT_TRUE(ReadPng(shot.path, screen));
    int wrong = 0;
    for (int i = 0; i < 640 * 350; ++i) wrong += canvas[i] != screen.pixels[i];
    EXPECT_EQ(wrong, 0);
  }
  DGifCloseFile(gif, nullptr);
}

TEST_F(RecordingTest, SubtitleFilesHoldEveryCaptionInTheirLanguage) {
  const std::string russian = ReadText(run().path("lecture.ru.vtt"));
  const std::string english = ReadText(run().path("lecture.en.vtt"));
  ASSERT_EQ(russian.rfind("WEBVTT\n", 0), 0u);
  ASSERT_EQ(english.rfind("WEBVTT\n", 0), 0u);
  // The first caption in Russian as the window shows it, in English from the file, escaped.
  const std::vector<std::string> first = FirstCaptionLines(run().programDir);
  EXPECT_NE(russian.find("caption-1-1\n"), std::string::npos);
  EXPECT_NE(russian.find(Joined(first) + "\n"), std::string::npos);
  EXPECT_NE(english.find("\ncaption-1-1\n"), std::string::npos);
  EXPECT_NE(english.find("\nWelcome &amp; &lt;welcome&gt;!\nThis is the first window.\n"),
            std::string::npos);
  EXPECT_NE(english.find("\ncaption-3-1\n"), std::string::npos);
  EXPECT_EQ(english.find("caption-2-1"), std::string::npos);  // no English for it
  // Same times as the first run's: the run is the same with or without recordings.
  EXPECT_EQ(ReadText(run().path("first.ru.vtt")), russian);
}

}  // namespace
