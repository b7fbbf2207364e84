#pragma once
// The recordings of one run and what they share. --record makes one recording per file, by
// its extension: an animated GIF, an MP4 or WebM video, or a lecture page with its WebM
// beside it (a WebM also named on its own is the same file); --subtitles writes the
// captions as WebVTT. The videos, the page and the subtitles take their chapters and
// captions from one timeline, with the lecture's texts.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/lecture_timeline.h"
#include "host/options.h"
#include "host/run_control.h"
#include "machine/machine.h"

enum class RecordingKind { Gif, Mp4, Webm, Page };

// The kind a file's extension (in any case) names; none for an extension of no kind.
std::optional<RecordingKind> RecordingKindOf(const std::string& path);
// The video a page plays: the page's path with .webm for its extension.
std::string PageVideoPath(const std::string& pagePath);

class Recordings {
 public:
  // An output and the option that asked for it ("--record=FILE.html" for the page's video).
  struct Output {
    std::string option;
    std::string path;
  };

  // textsDirectory: where the lecture's texts were read from, for messages.
  Recordings(const HostOptions& options, const std::string& textsDirectory);
  ~Recordings();
  Recordings(const Recordings&) = delete;
  Recordings& operator=(const Recordings&) = delete;

  // Every file the recordings write; false with the reason when a --record names no kind.
  bool outputs(std::vector<Output>& out, std::string& error) const;
  // Creates every recording and attaches them to machine, their pictures and sound through
  // control, which lets them join at the run's start moment, their chapters and captions
  // with texts; false with the reason when one cannot be created (none is left then).
  bool attach(Machine& machine, RunControl& control, const LectureTexts& texts, std::string& error);
  // Completes every recording with the picture as the run ended at machine time endUs, with
  // its start moment at startUs as time 0, and detaches them. Each recording that could not
  // be written adds a failure.
  void finish(std::uint64_t endUs, std::uint64_t startUs, std::vector<std::string>& failures);
  // Detaches and removes every recording unwritten, leaving old files of their names.
  void drop();

  // The chapters and captions so far (null before attach).
  const LectureTimeline* timeline() const { return timeline_.get(); }
  int framesWritten() const;
  std::uint64_t bytesWritten() const;

 private:
  struct Parts;
  bool wantsSubtitles() const;
  bool open(const std::string& path, RecordingKind kind, const RunControl& control,
            std::string& error);
  void finishPages(std::vector<std::string>& failures);
  void writeSubtitles(std::vector<std::string>& failures);

  HostOptions options_;
  std::string textsDirectory_;
  Machine* machine_ = nullptr;
  std::unique_ptr<LectureTimeline> timeline_;
  std::unique_ptr<Parts> parts_;
};
