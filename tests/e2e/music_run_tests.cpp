// The two music scenes as the lecture plays them, run headless and heard in the WAV file
// of the speaker: the melody sounds once in the music editor and once in the player, its
// eleven tones at their pitches and lengths and nothing else beside them; and "chish.ms"
// holds the melody as one 256-byte record when the player starts.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMelody = "O2 E8 C8 E8 C8 F8 E8 D4 < G8 G8 G8 A16 B16 > C8 C8 C8";
constexpr int kSampleRate = 44100;
constexpr int kWavHeaderBytes = 44;

// The frequency the speaker sounds for a note of f Hz: the divisor trunc(1190000 / trunc(f))
// of the timer's input clock.
double Sounding(double f) {
  return 1193182.0 / std::trunc(1190000.0 / std::trunc(f));
}

struct Tone {
  double hz;
  double ms;
};

std::ostream& operator<<(std::ostream& out, const Tone& t) {
  return out << "{" << t.hz << " Hz, " << t.ms << " ms}";
}

// A note repeated at one pitch sounds as one tone: eighths of 262 ms, the quarter 525, the
// sixteenths 131.
const std::vector<Tone> kMelodyTones = {
    {Sounding(329.62), 262}, {Sounding(261.62), 262}, {Sounding(329.62), 262},
    {Sounding(261.62), 262}, {Sounding(349.22), 262}, {Sounding(329.62), 262},
    {Sounding(293.66), 525}, {Sounding(196.00), 786}, {Sounding(220.00), 131},
    {Sounding(246.94), 131}, {Sounding(261.62), 786}};

// The tones of a stretch of the square wave, found from the lengths of its half periods:
// joined half periods within 2% of their running mean form a tone. The half period across
// a change of tone, and a cut one where the speaker is switched off, may belong to none;
// they are counted in strays, as is any tone of fewer than four half periods.
struct Heard {
  std::vector<Tone> tones;
  int strays = 0;
};

// The runs of samples of one sign that are not silent: start and length.
std::vector<std::pair<std::size_t, std::size_t>> HalfPeriods(
    const std::vector<std::int16_t>& samples) {
  std::vector<std::pair<std::size_t, std::size_t>> halves;
  auto sign = [&](std::size_t i) { return (samples[i] > 0) - (samples[i] < 0); };
  std::size_t start = 0;
  for (std::size_t i = 1; i <= samples.size(); ++i) {
    if (i < samples.size() && sign(i) == sign(start)) continue;
    if (sign(start) != 0) halves.emplace_back(start, i - start);
    start = i;
  }
  return halves;
}

Heard Listen(const std::vector<std::int16_t>& samples) {
  const auto halves = HalfPeriods(samples);
  Heard heard;
  std::size_t first = 0;
  double sum = 0;
  auto close = [&](std::size_t end) {
    const std::size_t count = end - first;
    if (count < 4) {
      heard.strays += static_cast<int>(count);
    } else {
      const std::size_t from = halves[first].first;
      const std::size_t to = halves[end - 1].first + halves[end - 1].second;
      const auto span = static_cast<double>(to - from);
      heard.tones.push_back(
          {kSampleRate * (static_cast<double>(count) / 2) / span, 1000 * span / kSampleRate});
    }
    first = end;
    sum = 0;
  };
  for (std::size_t k = 0; k < halves.size(); ++k) {
    const auto length = static_cast<double>(halves[k].second);
    if (k > first) {
      const double mean = sum / static_cast<double>(k - first);
      const bool joined = halves[k].first == halves[k - 1].first + halves[k - 1].second;
      if (!joined || std::abs(length - mean) > 0.02 * mean + 1) close(k);
    }
    sum += length;
  }
  close(halves.size());
  return heard;
}

class MusicRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir("music-run");
    ASSERT_FALSE(dir.empty());
    for (const char* name : {"quintor.win", "LITT.CHR", "TRIP.CHR", "250gto.pcx"})
      fs::copy_file(StageDir() + "/" + name, dir + "/" + name);
  }
  void TearDown() override { fs::remove_all(dir); }

  ProgramRun Run(const std::vector<std::string>& args) {
    std::vector<std::string> all{"--headless"};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(StageDir() + "/quintor", all, dir);
  }
  // The samples of the WAV file from one second of the run's clock to another.
  std::vector<std::int16_t> Samples(double fromS, double toS) const {
    std::ifstream in(dir + "/music.wav", std::ios::binary);
    const auto first = static_cast<std::streamoff>(fromS * kSampleRate);
    const auto count = static_cast<std::size_t>((toS - fromS) * kSampleRate);
    std::vector<std::int16_t> samples(count);
    in.seekg(kWavHeaderBytes + 2 * first);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(2 * count));
    samples.resize(static_cast<std::size_t>(in.gcount()) / 2);
    return samples;
  }
  std::string dir;
};

// When scene n started on the run's clock, from the progress lines ("  751.1 s  scene 19/25").
// The lines round to a tenth of a second, so the scene may have started up to half of that
// later than the line says.
constexpr double kSceneStartRoundingS = 0.05;
double SceneStart(const std::string& err, int n) {
  const std::string mark = "  scene " + std::to_string(n) + "/25";
  const std::size_t at = err.find(mark);
  if (at == std::string::npos) return -1;
  const std::size_t lineStart = err.rfind('\n', at) + 1;
  return std::stod(err.substr(err.find_first_not_of(' ', err.find(':', lineStart) + 1)));
}

void ExpectMelody(const Heard& heard) {
  ASSERT_EQ(heard.tones.size(), kMelodyTones.size()) << ::testing::PrintToString(heard.tones);
  for (std::size_t i = 0; i < kMelodyTones.size(); ++i) {
    SCOPED_TRACE("tone " + std::to_string(i + 1));
    EXPECT_NEAR(heard.tones[i].hz, kMelodyTones[i].hz, kMelodyTones[i].hz * 0.005);
    // A tone starts and ends at an edge of the wave, within a period of its change.
    EXPECT_NEAR(heard.tones[i].ms, kMelodyTones[i].ms, 6);
  }
  // The changes between tones, and the end of the last one.
  EXPECT_LE(heard.strays, static_cast<int>(kMelodyTones.size()));
}

TEST_F(MusicRunTest, TheMelodySoundsInTheEditorAndAgainInThePlayer) {
  const ProgramRun run = Run({"--audio=music.wav", "--press=Esc@scene:21"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const double editor = SceneStart(run.err, 19), player = SceneStart(run.err, 20),
               slides = SceneStart(run.err, 21);
  ASSERT_GT(editor, 0) << run.err;
  ASSERT_GT(player, editor);
  ASSERT_GT(slides, player);
  {
    SCOPED_TRACE("scene 19");
    // Both scenes end as their melody ends: the stretch runs to the latest moment the next
    // scene can have started.
    ExpectMelody(Listen(Samples(editor, player + kSceneStartRoundingS)));
  }
  {
    SCOPED_TRACE("scene 20");
    ExpectMelody(Listen(Samples(player, slides + kSceneStartRoundingS)));
  }
}

TEST_F(MusicRunTest, ChishHoldsTheMelodyAsOneRecordWhenThePlayerStarts) {
  const ProgramRun run = Run({"--press=Esc@scene:20"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::ifstream in(dir + "/chish.ms", std::ios::binary);
  const std::vector<std::uint8_t> record{std::istreambuf_iterator<char>(in), {}};
  ASSERT_EQ(record.size(), 256u);
  const std::string melody(kMelody);
  ASSERT_EQ(record[0], melody.size());
  EXPECT_EQ(std::string(record.begin() + 1, record.begin() + 1 + record[0]), melody);
  // The typed name is shown and dropped: no file of that name.
  EXPECT_FALSE(fs::exists(dir + "/CHISH"));
  EXPECT_FALSE(fs::exists(dir + "/chish"));
}

}  // namespace
