/*
 * Carries what the run reports across from C++ to the page's script. Each Page function turns its
 * arguments into numbers and pointers, the forms that an EM_JS function can take, and the
 * JavaScript body rebuilds strings and booleans from them before it calls the method of
 * Module.page. Nothing is kept here between calls.
 */
#include "host/web/browser_page.h"

#include <emscripten.h>

// Each call hands its arguments to the page's script, which Module.page names.
// clang-format off
EM_JS(void, JsShowPicture, (const std::uint8_t* rgba, int firstRow, int rowCount), {
  Module.page.showPicture(HEAPU8.subarray(rgba, rgba + rowCount * 640 * 4), firstRow, rowCount);
});
EM_JS(void, JsChapter, (int chapter, const char* russian, const char* english), {
  Module.page.chapter(chapter, UTF8ToString(russian), UTF8ToString(english));
});
EM_JS(void, JsScene, (int scene, const char* title), {
  Module.page.scene(scene, UTF8ToString(title));
});
EM_JS(void, JsCaptionShown, (const char* russian, const char* english), {
  Module.page.captionShown(UTF8ToString(russian), UTF8ToString(english));
});
EM_JS(void, JsCaptionHidden, (), {
  Module.page.captionHidden();
});
EM_JS(void, JsWaitFactor, (double waitFactor), {
  Module.page.waitFactor(waitFactor);
});
EM_JS(void, JsPaused, (int paused, const char* title), {
  Module.page.paused(paused != 0, UTF8ToString(title));
});
EM_JS(void, JsGoingAhead, (int ahead), {
  Module.page.goingAhead(ahead != 0);
});
EM_JS(void, JsTone, (double timeUs, double hz), {
  Module.page.tone(timeUs, hz);
});
EM_JS(void, JsRunEnded, (int exitCode, const char* message), {
  Module.page.runEnded(exitCode, UTF8ToString(message));
});
// clang-format on

void PageShowPicture(const std::uint8_t* rgba, int firstRow, int rowCount) {
  // The script gets a view of the program's memory, not a copy, so its contents change when the
  // buffer is next written. A row is 640 * 4 = 2560 bytes; ten rows make 25,600.
  JsShowPicture(rgba, firstRow, rowCount);
}

void PageChapter(int chapter, const std::string& russian, const std::string& english) {
  // The pointers need to last only for the call: UTF8ToString makes a JavaScript string of the
  // bytes up to the terminating zero.
  JsChapter(chapter, russian.c_str(), english.c_str());
}

void PageScene(int scene, const std::string& documentTitle) {
  JsScene(scene, documentTitle.c_str());
}

void PageCaptionShown(const std::string& russianLines, const std::string& englishLines) {
  JsCaptionShown(russianLines.c_str(), englishLines.c_str());
}

void PageCaptionHidden() {
  JsCaptionHidden();
}

void PageWaitFactor(double waitFactor) {
  JsWaitFactor(waitFactor);
}

void PagePaused(bool paused, const std::string& documentTitle) {
  JsPaused(paused ? 1 : 0, documentTitle.c_str());
}

void PageGoingAhead(bool ahead) {
  JsGoingAhead(ahead ? 1 : 0);
}

void PageTone(std::uint64_t timeUs, double hz) {
  // A double arrives in JavaScript as an ordinary number, which a 64-bit integer would not; whole
  // microseconds stay exact up to 2^53.
  JsTone(static_cast<double>(timeUs), hz);
}

void PageRunEnded(int exitCode, const std::string& message) {
  JsRunEnded(exitCode, message.c_str());
}
