#pragma once
// The page around the canvas as the host sees it: what the run tells the page's script
// (page/quintor_page.js, its "page" object). Text crosses in UTF-8, a caption's lines
// joined by "\n". The page's own calls into the host are in browser_frontend.h.

#include <cstdint>
#include <string>

// Rows firstRow .. firstRow + rowCount - 1 of the 640x350 picture, as RGBA bytes from rgba
// (the picture's first row at rgba).
void PageShowPicture(const std::uint8_t* rgba, int firstRow, int rowCount);
// The lecture's chapters, once before the run: 0 the title screen, then the scenes.
void PageChapter(int chapter, const std::string& russian, const std::string& english);
// The scene playing (0: the title screen) and the title of the page that names it.
void PageScene(int scene, const std::string& documentTitle);
void PageCaptionShown(const std::string& russianLines, const std::string& englishLines);
void PageCaptionHidden();
// The lecture's waits last waitFactor times their length (the viewer's + and -).
void PageWaitFactor(double waitFactor);
// The viewer paused or resumed the run; the page's sound pauses with it.
void PagePaused(bool paused, const std::string& documentTitle);
// The run goes ahead on the virtual clock to a moment, showing nothing, or shows again.
void PageGoingAhead(bool ahead);
// The speaker sounds hz from machine time timeUs on (0: silence); the time is exact as a
// double for far longer than any run.
void PageTone(std::uint64_t timeUs, double hz);
// The run ended with the program's exit code; message says why in words, or is empty.
void PageRunEnded(int exitCode, const std::string& message);
