// The script tokeniser, bad scripts, the scripted pointer's glide and the scripted pause.

#include <cstdio>
#include <string>
#include <vector>

#include "script/script.h"
#include "script/script_pointer.h"
#include "script/widget_test_fixture.h"
#include "types/cp866.h"

namespace {

class ScriptTest : public WidgetTest {
 protected:
  // Reads tokens until "E" and writes them down, with the numbers of the tokens that
  // carry numbers: "M(0,20) P(6000) E".
  std::string Tokens(std::string_view text) {
    script.scriptText = text;
    std::string seen;
    for (int guard = 0; guard < 40; ++guard) {
      NextScriptToken(script.scriptToken, script.scriptArg1, script.scriptArg2);
      const std::string token = Printable(script.scriptToken.view());
      if (!seen.empty()) seen += ' ';
      seen += token;
      if (token == "M" || token == "MR") {
        seen +=
            "(" + std::to_string(script.scriptArg1) + "," + std::to_string(script.scriptArg2) + ")";
      } else if (token == "MB" || token == "D" || token == "GB" || token == "P") {
        seen += "(" + std::to_string(script.scriptArg1) + ")";
      }
      if (token == "E") break;
    }
    return seen;
  }
  // Makes a token readable in a failure message: a byte outside 32..126 becomes \x and two hex
  // digits, so a carriage return is written \x0D.
  static std::string Printable(std::string_view token) {
    std::string s;
    for (char c : token) {
      // A plain char may be signed, and 0x86 would then be negative and print as more than two
      // digits.
      const auto b = static_cast<unsigned char>(c);
      if (b < 32 || b > 126) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", b);
        s += hex;
      } else {
        s += c;
      }
    }
    return s;
  }
};

TEST_F(ScriptTest, TokensFollowTheRules) {
  struct Case {
    std::string script;
    std::string tokens;
  };
  // A number left out reads as 0, so M,5 gives (0,5). The character that ends a number is used up
  // with it, which is why a comma serves as well as a blank in M0,20,P5. The double space before
  // one E is the token underscore-blank followed by the separator.
  const Case cases[] = {
      {"M0,20 P6000 MB1", "M(0,20) P(6000) MB(1) E"},
      {" D300 M0,25 P6000 MB1", "D(300) M(0,25) P(6000) MB(1) E"},
      {"M,5 M-10,-4", "M(0,5) M(-10,-4) E"},
      {"M7", "M(7,0) E"},  // no comma: x runs to the end of the script
      {"MB MB2 MB1", "MB(0) MB(2) MB(1) E"},
      {"GB2 GB P D", "GB(2) GB(0) P(0) D(0) E"},
      {"KU KD C MS", "KU KD C MS E"},
      {"_\r _\t _\x1b _ ", "_\\x0D _\\x09 _\\x1B _  E"},
      {std::string("_") + std::string("Ж"_cp.view()), "_\\x86 E"},
      {"_k_a", "_k _a E"},    // the tokeniser keeps letter case; an underscore needs no blank
      {"P100X", "P(100) E"},  // the character after a number goes with it
      {"GB1,GB2", "GB(1) GB(2) E"},
      {"M0,20,P5", "M(0,20) P(5) E"},
      {"   ", "E"},
      {"", "E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("script \"" + Printable(c.script) + "\"");
    EXPECT_EQ(Tokens(c.script), c.tokens);
    // E stands for the end of the text, so nothing may be left unread.
    EXPECT_TRUE(script.scriptText.empty());
  }
}

TEST_F(ScriptTest, BadScriptsRingThreeBellsAndExitWithZeroLeavingGraphicsOpen) {
  // Several of these fail because of the character a number uses up: P100MB1 loses its M and
  // leaves B1, M0,20P6000 loses its P and leaves 6000. A written E is refused too, since that
  // token only marks the end, and mb1 fails because nothing here raises the letters.
  const char* const cases[] = {
      "X1", "E", "P100MB1", "MB3", "MB0", "MB-1", "M1-2,3", "M0,1-2", "M0,20P6000", "M",
      "MX", "K", "KX",      "G1",  "GX",  "Q",    "_",      "P-5",    "mb1",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(std::string("script \"") + text + "\"");
    out.clear();
    EXPECT_EQ(HaltCode([&] { Tokens(text); }), 0);
    EXPECT_EQ(out, "\a\a\a");
    EXPECT_EQ(machine.bios().videoMode(), 0x10);
  }
}

TEST_F(ScriptTest, TokensWithoutNumbersLeaveTheNumbersAlone) {
  script.scriptText = "P7 _A KU MS C";
  NextScriptToken(script.scriptToken, script.scriptArg1, script.scriptArg2);
  // P7 has set the first number; -3 is a mark that would show a later token writing the second.
  script.scriptArg2 = -3;
  for (int i = 0; i < 4; ++i) {
    NextScriptToken(script.scriptToken, script.scriptArg1, script.scriptArg2);
    EXPECT_EQ(script.scriptArg1, 7) << script.scriptToken.str();
    EXPECT_EQ(script.scriptArg2, -3) << script.scriptToken.str();
  }
}

TEST_F(ScriptTest, PauseSetByDIsKeptAcrossScripts) {
  EXPECT_EQ(script.scriptPause, 200);
  Tokens("D300 M0,25");
  EXPECT_EQ(script.scriptPause, 300);
  // The bare D reads as 0, and 0 does not replace the pause of 300.
  Tokens("D P5 _x");
  EXPECT_EQ(script.scriptPause, 300);
}

TEST_F(ScriptTest, MrGlidesBackToWhereMsWas) {
  ShowScriptPointer(10, 20);
  EXPECT_EQ(Tokens("MS"), "MS E");
  // The pointer is moved away after MS, so MR can only get (10, 20) from the saved place, which
  // outlives the script that saved it.
  GlideScriptPointer(10, 20, 200, 100);
  EXPECT_EQ(Tokens("M5,5 MR"), "M(5,5) MR(10,20) E");
}

std::vector<std::pair<int, int>> callbackSaw;
// Runs inside NextScriptToken when the script reaches C, so it sees the sprite as the tokeniser
// left it for the callback.
void RecordSprite() {
  callbackSaw.push_back({pointer.spriteShown ? 1 : 0, 0});
}

TEST_F(ScriptTest, CRunsTheCallbackWithThePointerHidden) {
  ShowScriptPointer(100, 100);
  callbackSaw.clear();
  script.scriptCallback = &RecordSprite;
  EXPECT_EQ(Tokens("C C"), "C C E");
  ASSERT_EQ(callbackSaw.size(), 2u);
  EXPECT_EQ(callbackSaw[0].first, 0);
  EXPECT_TRUE(pointer.spriteShown);
  EXPECT_EQ(pointer.lastSpriteX, 100);
}

// Writes down every place the sprite is seen on the screen while time passes.
class SpriteTrail : public ClockListener {
 public:
  explicit SpriteTrail(Machine& machine) : machine_(machine) { machine_.addClockListener(this); }
  ~SpriteTrail() override { machine_.removeClockListener(this); }
  // Moments when the sprite is hidden are skipped, and a place seen again at once is not repeated,
  // so a glide of n steps to n new places leaves n + 1 entries.
  void timeReached(std::uint64_t) override {
    if (!pointer.spriteShown) return;
    const std::pair<int, int> at{pointer.lastSpriteX, pointer.lastSpriteY};
    if (places.empty() || places.back() != at) places.push_back(at);
  }
  std::vector<std::pair<int, int>> places;

 private:
  Machine& machine_;
};

// The number of steps is the distance over 4, cut to a whole number and held to 1..50. From (50,
// 50) to (40, 43) is 12.2 pixels, so 3 steps of (-3.33, -2.33): 46.67 and 47.67 are cut to (46,
// 47). 199 pixels give 49 steps, and 3 pixels still give one.
TEST_F(ScriptTest, GlideStepsAreAQuarterOfTheDistanceBetweenOneAndFifty) {
  struct Case {
    int x0, y0, x1, y1;
    std::vector<std::pair<int, int>> places;  // empty: only the count is checked
    std::size_t count;
  };
  const Case cases[] = {
      {100, 100, 103, 100, {{100, 100}, {103, 100}}, 2},
      {10,
       10,
       50,
       10,
       {{10, 10},
        {14, 10},
        {18, 10},
        {22, 10},
        {26, 10},
        {30, 10},
        {34, 10},
        {38, 10},
        {42, 10},
        {46, 10},
        {50, 10}},
       11},
      {50, 50, 40, 43, {{50, 50}, {46, 47}, {43, 45}, {40, 43}}, 4},  // truncated toward zero
      {0, 0, 600, 800, {}, 51},                                       // 1000 pixels: 50 steps
      {300, 10, 300, 209, {}, 50},                                    // 199 pixels: 49 steps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1);
    ShowScriptPointer(static_cast<std::int16_t>(c.x0), static_cast<std::int16_t>(c.y0));
    SpriteTrail trail(machine);
    GlideScriptPointer(static_cast<std::int16_t>(c.x0), static_cast<std::int16_t>(c.y0),
                       static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1));
    // The trail looks only when time passes, so the last place needs a moment more to be seen.
    machine.delayMs(1);
    if (!c.places.empty()) {
      EXPECT_EQ(trail.places, c.places);
    }
    EXPECT_EQ(trail.places.size(), c.count);
    EXPECT_EQ(script.scriptPointerX, c.x1);
    EXPECT_EQ(script.scriptPointerY, c.y1);
    EXPECT_TRUE(pointer.spriteShown);
    HideScriptPointer(script.scriptPointerX, script.scriptPointerY);
  }
}

TEST_F(ScriptTest, GlideStepsTakeTwentyMillisecondsWhateverTheWaitFactor) {
  for (double factor : {1.0, 8.0, 0.125}) {
    SCOPED_TRACE(::testing::Message() << "waitFactor " << factor);
    demo.waitFactor = factor;
    ShowScriptPointer(10, 10);
    machine.waitRetrace();  // the start has been seen
    const std::uint64_t start = machine.nowUs();
    GlideScriptPointer(10, 10, 50, 10);  // 10 steps
    const std::uint64_t took = machine.nowUs() - start;
    // Each step shows the pointer for 20 ms, which covers a refresh: no wait of its own.
    EXPECT_GE(took, 10 * 20000u);
    EXPECT_LE(took, 10 * 20000u + 1000u);
    HideScriptPointer(50, 10);
  }
}

TEST_F(ScriptTest, ScriptPauseIsAPacingWait) {
  struct Case {
    std::int16_t ms;
    double factor;
    std::uint32_t ticks;
  };
  // The clock ticks about 18.2 times a second and part ticks are dropped: 1000 ms is 18.2, giving
  // 18; 50 ms is 0.9, giving none; 6000 ms at factor 0.5 is 54.6, giving 54.
  for (const Case& c :
       {Case{1000, 1.0, 18}, Case{1000, 2.0, 36}, Case{50, 1.0, 0}, Case{6000, 0.5, 54}}) {
    SCOPED_TRACE(::testing::Message() << c.ms << " ms x " << c.factor);
    demo.waitFactor = c.factor;
    const std::uint32_t before = machine.tickCountNow();
    ScriptPause(c.ms);
    EXPECT_EQ(machine.tickCountNow() - before, c.ticks);
  }
}

TEST_F(ScriptTest, WidgetEntryRefusesAnEmptyScriptAndRaisesOnlyLatinLetters) {
  script.scriptMode = true;
  script.scriptText = std::string("m0,1 _k _") + std::string("ж"_cp.view()) + " _{";
  RequireScriptText();
  // The brace is the character right after z, and the Cyrillic letter lies above 127; both must
  // come through unchanged.
  UpcaseScriptLetters();
  EXPECT_EQ(script.scriptText.str(), std::string("M0,1 _K _") + std::string("ж"_cp.view()) + " _{");
  script.scriptText = "";
  EXPECT_EQ(HaltCode([] { RequireScriptText(); }), 0);
  EXPECT_EQ(out, "\a\a\a");
  script.scriptMode = false;
  out.clear();
  EXPECT_EQ(HaltCode([] { RequireScriptText(); }), -1);
  EXPECT_EQ(out, "");
}

TEST(InRangeTest, BoundsAreIncluded) {
  EXPECT_TRUE(InRange(5, 5, 9));
  EXPECT_TRUE(InRange(9, 5, 9));
  EXPECT_FALSE(InRange(4, 5, 9));
  EXPECT_FALSE(InRange(10, 5, 9));
  // These bounds do not fit 16 bits, so the arguments must be wider.
  EXPECT_TRUE(InRange(-70000, -70000, 70000));
}

}  // namespace
