/*
 * Opens a recorder for each requested file, connects them to a run, and completes or abandons them
 * at its end. attach() opens the recorders and registers them, after which pictures, sound and
 * captions reach them without further calls here; finish() or drop() ends that. machine_ is set
 * just between those points, so finish() and drop() do nothing outside them. Completion goes from
 * the timeline to the videos, then to the pages and subtitles, because each step uses the results
 * of those before it.
 */
#include "host/recorders/recordings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "host/output_file.h"
#include "host/recorders/gif_recorder.h"
#include "host/recorders/png_writer.h"
#include "host/recorders/vtt_writer.h"
#include "host/video/lecture_page.h"
#include "host/video/video_recorder.h"
#include "speaker/speaker.h"

namespace {

// tolower is undefined for negative values, which a plain char above 127 can be, hence the cast to
// unsigned char.
std::string Lowercase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The title screen as the poster of the page: the picture just before the first caption
// window shows over it, or the last picture of a run that showed none.
class PosterShot : public AnnouncementListener {
 public:
  explicit PosterShot(Machine& machine) : machine_(machine) {}
  void captionShown(int /*section*/, int /*window*/,
                    const std::vector<std::string>& /*lines*/) override {
    // Later captions must not replace the picture taken at the first one.
    if (taken_) return;
    machine_.composeVisible(picture_);
    taken_ = true;
  }
  const Frame& picture() {
    // Without a caption the picture is composed at the time of this call, so the Machine must
    // still exist then.
    if (!taken_) machine_.composeVisible(picture_);
    return picture_;
  }

 private:
  Machine& machine_;
  Frame picture_;
  bool taken_ = false;
};

const char kRecordHelp[] =
    "cannot make a recording of that kind: FILE.gif, FILE.mp4, FILE.webm or FILE.html";

}  // namespace

// The comparison ignores case, so talk.GIF is a Gif. A file named just ".gif" has no extension for
// std::filesystem and gets no kind.
std::optional<RecordingKind> RecordingKindOf(const std::string& path) {
  const std::string extension = Lowercase(std::filesystem::path(path).extension().string());
  if (std::filesystem::path(path).stem().empty()) return std::nullopt;
  if (extension == ".gif") return RecordingKind::Gif;
  if (extension == ".mp4") return RecordingKind::Mp4;
  if (extension == ".webm") return RecordingKind::Webm;
  if (extension == ".html" || extension == ".htm") return RecordingKind::Page;
  return std::nullopt;
}

std::string PageVideoPath(const std::string& pagePath) {
  return std::filesystem::path(pagePath).replace_extension(".webm").string();
}

struct Recordings::Parts {
  std::vector<std::unique_ptr<GifRecorder>> gifs;
  // Keyed by path so that a page and a WebM named on its own share one recorder.
  std::map<std::string, std::unique_ptr<VideoRecorder>> videos;  // by path
  // The pointers are borrowed from videos, which must keep its entries as long as pages is used.
  std::vector<std::pair<std::string, VideoRecorder*>> pages;     // page path, its video
  std::vector<const VideoRecorder*> written;                     // videos complete
  std::unique_ptr<PosterShot> poster;

  // Their pictures and sound come through the run control, which takes them away itself.
  void detach() {
    // Listeners are registered by plain pointer, so this has to run before the recorders are
    // destroyed.
    for (auto& [path, video] : videos) RemoveAnnouncementListener(video.get());
    if (poster) RemoveAnnouncementListener(poster.get());
  }
};

Recordings::Recordings(const HostOptions& options, const std::string& textsDirectory)
    : options_(options), textsDirectory_(textsDirectory), parts_(std::make_unique<Parts>()) {}

// Defined here because destroying the unique_ptr needs the complete type Parts.
Recordings::~Recordings() = default;

bool Recordings::outputs(std::vector<Output>& out, std::string& error) const {
  for (const std::string& path : options_.recordPaths) {
    const std::optional<RecordingKind> kind = RecordingKindOf(path);
    if (!kind) {
      error = "--record=" + path + ": " + kRecordHelp;
      return false;
    }
    out.push_back({"--record", path});
    // A page lists two files: talk.html also gives talk.webm. If talk.webm is recorded on its own
    // too, its path appears twice in out.
    if (*kind == RecordingKind::Page) out.push_back({"--record=" + path, PageVideoPath(path)});
  }
  if (!options_.subtitlesPrefix.empty()) {
    out.push_back({"--subtitles", options_.subtitlesPrefix + ".ru.vtt"});
    // Listed even though writeSubtitles() leaves this file out when the texts have no English.
    out.push_back({"--subtitles", options_.subtitlesPrefix + ".en.vtt"});
  }
  return true;
}

// Decides whether missing English texts deserve a message: a run recorded only as GIFs has no use
// for captions.
bool Recordings::wantsSubtitles() const {
  return !options_.subtitlesPrefix.empty() ||
         std::any_of(
             options_.recordPaths.begin(), options_.recordPaths.end(),
             [](const std::string& path) { return RecordingKindOf(path) != RecordingKind::Gif; });
}

bool Recordings::attach(Machine& machine, RunControl& control, const LectureTexts& texts,
                        std::string& error) {
  // open() and drop() both rely on machine_, so it is set before the first recording is opened.
  machine_ = &machine;
  if (!texts.hasEnglish && wantsSubtitles())
    std::fprintf(stderr, "quintor: %s/quintor.en.txt is missing: no English subtitles\n",
                 textsDirectory_.c_str());
  timeline_ = std::make_unique<LectureTimeline>(machine, texts);
  AddAnnouncementListener(timeline_.get());
  for (const std::string& path : options_.recordPaths) {
    // The kind is dereferenced unchecked: every path must already have one, which outputs()
    // establishes by returning true.
    if (open(path, *RecordingKindOf(path), control, error)) continue;
    drop();  // their temporary files go with them
    return false;
  }
  // The sinks are handed over after every file has opened, so a failure above leaves control
  // without pointers to recorders that drop() destroys.
  for (auto& gif : parts_->gifs) control.addRecording(gif.get());
  for (auto& [path, video] : parts_->videos) {
    // A VideoRecorder is both kinds of sink; the casts choose the overload of addRecording.
    control.addRecording(static_cast<FrameSink*>(video.get()));
    control.addRecording(static_cast<AudioSink*>(video.get()));
  }
  return true;
}

bool Recordings::open(const std::string& path, RecordingKind kind, const RunControl& control,
                      std::string& error) {
  Machine& machine = *machine_;
  Parts& p = *parts_;
  if (kind == RecordingKind::Gif) {
    p.gifs.push_back(std::make_unique<GifRecorder>());
    return p.gifs.back()->open(path, &error);
  }
  const std::string videoPath = kind == RecordingKind::Page ? PageVideoPath(path) : path;
  // operator[] makes an empty slot for a new path and finds the existing recorder for a known one.
  // With a.html and a.webm both requested, the second finds the first's video and opens nothing.
  std::unique_ptr<VideoRecorder>& video = p.videos[videoPath];
  if (!video) {
    video = std::make_unique<VideoRecorder>(
        machine, control, kind == RecordingKind::Mp4 ? VideoFormat::Mp4 : VideoFormat::Webm);
    if (!video->open(videoPath, &error)) return false;
    AddAnnouncementListener(video.get());
  }
  if (kind == RecordingKind::Page) {
    p.pages.emplace_back(path, video.get());
    // One poster serves all pages, since they show the same run.
    if (!p.poster) {
      p.poster = std::make_unique<PosterShot>(machine);
      AddAnnouncementListener(p.poster.get());
    }
  }
  return true;
}

void Recordings::drop() {
  if (!machine_) return;
  parts_->detach();
  // Replacing Parts destroys the recorders, so detach() comes first. The timeline object stays,
  // and timeline() still returns it.
  parts_ = std::make_unique<Parts>();
  RemoveAnnouncementListener(timeline_.get());
  machine_ = nullptr;
}

void Recordings::finish(std::uint64_t machineEndUs, std::uint64_t startUs,
                        std::vector<std::string>& failures) {
  if (!machine_) return;
  Machine& machine = *machine_;
  Parts& p = *parts_;
  timeline_->finish(machineEndUs, startUs);
  // Recording time counts from the start moment: an end at 9,000,000 and a start at 4,000,000 give
  // 5,000,000. The min keeps a start after the end from wrapping the unsigned difference and gives
  // 0.
  const std::uint64_t endUs = machineEndUs - std::min(machineEndUs, startUs);
  // The picture as the program left it, which may not have been published yet.
  Frame last;
  machine.composeVisible(last);
  p.detach();
  RemoveAnnouncementListener(timeline_.get());
  machine_ = nullptr;
  std::string error;
  for (auto& gif : p.gifs) {
    // This call bypasses the run control's time shift, so it passes endUs, which is already
    // recording time.
    gif->frame(last, endUs);
    if (!gif->finish(endUs, &error)) failures.push_back("--record: " + error);
  }
  for (auto& [path, video] : p.videos) {
    video->frame(last, endUs);
    if (video->finish(endUs, *timeline_, &error)) {
      // finishPages() looks a page's video up here, so the videos must be finished before the
      // pages.
      p.written.push_back(video.get());
    } else {
      failures.push_back("--record: " + error);
    }
  }
  finishPages(failures);
  writeSubtitles(failures);
}

void Recordings::finishPages(std::vector<std::string>& failures) {
  Parts& p = *parts_;
  for (const auto& [path, video] : p.pages) {
    // A page without its video would have nothing to play, so it is reported and skipped while the
    // other pages go on.
    if (std::find(p.written.begin(), p.written.end(), video) == p.written.end()) {
      failures.push_back("--record: " + path + ": its video " + video->path() + " was not written");
      continue;
    }
    LecturePage page;
    // The name alone is enough because PageVideoPath() puts the video in the page's own directory.
    page.videoName = std::filesystem::path(video->path()).filename().string();
    // poster is set here: open() creates it along with the first entry of pages.
    page.posterPng = EncodePng(p.poster->picture());
    page.timeline = timeline_.get();
    std::string error;
    if (!WriteTextFile(path, LecturePageHtml(page), &error))
      failures.push_back("--record: " + error);
  }
}

// The two languages are written independently, so a failure in one still lets the other be tried
// and each adds its own message.
void Recordings::writeSubtitles(std::vector<std::string>& failures) {
  if (options_.subtitlesPrefix.empty()) return;
  const std::string prefix = options_.subtitlesPrefix;
  std::string error;
  if (!WriteTextFile(prefix + ".ru.vtt", WebVttText(timeline_->cues(), CueLanguage::Russian),
                     &error))
    failures.push_back("--subtitles: " + error);
  if (timeline_->hasEnglish() &&
      !WriteTextFile(prefix + ".en.vtt", WebVttText(timeline_->cues(), CueLanguage::English),
                     &error))
    failures.push_back("--subtitles: " + error);
}

// The largest count, not the sum, because the recordings cover the same run: a GIF of 120 images
// and a video of 300 frames give 300.
int Recordings::framesWritten() const {
  int frames = 0;
  for (const auto& gif : parts_->gifs) frames = std::max(frames, gif->imagesWritten());
  for (const auto& [path, video] : parts_->videos)
    frames = std::max(frames, video->framesEncoded());
  return frames;
}

// Unlike the frames, bytes add up over all the files.
std::uint64_t Recordings::bytesWritten() const {
  std::uint64_t bytes = 0;
  for (const auto& gif : parts_->gifs) bytes += gif->bytesWritten();
  for (const auto& [path, video] : parts_->videos) bytes += video->bytesEncoded();
  return bytes;
}
