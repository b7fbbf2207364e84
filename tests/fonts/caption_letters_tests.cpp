// The letters and signs of the staged small font as captions show them: through the
// graphics library's small stroked font at 1.2 times its size, every line drawn twice a
// pixel apart. Each letter, digit and punctuation mark must be told from every other at a
// glance (but for the Latin letters printed like Russian ones, which are drawn alike),
// neighbours in a word must not touch, and the marks above ё and й must stand clear of
// the letter.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fonts/font_math.h"
#include "graph/graph.h"
#include "machine/machine.h"
#include "scenes/scenes_reset.h"
#include "support/run_program.h"
#include "support/screen_pc.h"
#include "types/cp866.h"

namespace {

using Pixel = std::pair<int, int>;  // x, y
using Bitmap = std::set<Pixel>;

constexpr int kCaptionScale = 120;  // the window text's user size, 1.2 as 120 / 100
constexpr int kX = 100, kY = 100;   // where each letter is drawn

// Every Russian letter of CP866: А..п, р..я, Ё, ё.
std::vector<int> RussianLetters() {
  std::vector<int> codes;
  for (int c = 128; c <= 175; ++c) codes.push_back(c);
  for (int c = 224; c <= 241; ++c) codes.push_back(c);
  return codes;
}

// The Latin letters, the digits and the punctuation captions use, the dash ─ (0xC4) with
// them.
std::vector<int> LatinDigitsAndSigns() {
  std::vector<int> codes;
  for (int c = 'A'; c <= 'Z'; ++c) codes.push_back(c);
  for (int c = 'a'; c <= 'z'; ++c) codes.push_back(c);
  for (int c = '0'; c <= '9'; ++c) codes.push_back(c);
  for (char c : std::string("!\"'()+,-./:;=?_")) codes.push_back(c);
  codes.push_back(0xC4);
  return codes;
}

std::vector<int> CaptionCharacters() {
  std::vector<int> codes = RussianLetters();
  const std::vector<int> others = LatinDigitsAndSigns();
  codes.insert(codes.end(), others.begin(), others.end());
  return codes;
}

// The Latin letters drawn as the Russian ones they print like.
constexpr std::pair<char, const char*> kDrawnAlike[] = {
    {'A', "А"}, {'B', "В"}, {'C', "С"}, {'E', "Е"}, {'H', "Н"}, {'K', "К"},
    {'M', "М"}, {'O', "О"}, {'P', "Р"}, {'T', "Т"}, {'X', "Х"}, {'a', "а"},
    {'c', "с"}, {'e', "е"}, {'o', "о"}, {'p', "р"}, {'x', "х"}, {'y', "у"}};

std::string Utf8(int code) {
  return cp866::toUtf8(std::string(1, static_cast<char>(code)));
}

int Code(const char* utf8) {
  std::string cp;
  EXPECT_TRUE(cp866::fromUtf8(utf8, cp) && cp.size() == 1) << utf8;
  return static_cast<unsigned char>(cp[0]);
}

class CaptionLetters : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgram();
    ASSERT_TRUE(StartScreenPc("caption-letters", hostDir));
    std::filesystem::copy_file(StageDir() + "/LITT.CHR", hostDir / "LITT.CHR");
    initFontTables();
    SetTextStyle(SmallFont, HorizDir, UserCharSize);
    SetUserCharSize(kCaptionScale, 100, kCaptionScale, 100);
    SetTextJustify(LeftText, TopText);
    SetColor(15);
  }
  void TearDown() override {
    ResetProgram();
    std::filesystem::remove_all(hostDir);
  }

  // The letter's pixels, relative to where it was drawn, as a caption line draws it.
  Bitmap Raster(int code) {
    ClearDevice();
    const std::string text(1, static_cast<char>(code));
    OutTextXY(kX, kY, text);
    OutTextXY(kX + 1, kY, text);
    Bitmap lit;
    for (int y = kY - 20; y < kY + 30; ++y) {
      for (int x = kX - 10; x < kX + 30; ++x) {
        if (GetPixel(x, y) != 0) lit.insert({x - kX, y - kY});
      }
    }
    return lit;
  }

  Machine machine;
  std::filesystem::path hostDir;
};

// The pixels in which a and b differ, b moved by (dx, dy).
int Difference(const Bitmap& a, const Bitmap& b, int dx, int dy) {
  Bitmap moved;
  for (const auto& [x, y] : b) moved.insert({x + dx, y + dy});
  std::vector<Pixel> apart;
  std::set_symmetric_difference(a.begin(), a.end(), moved.begin(), moved.end(),
                                std::back_inserter(apart));
  return static_cast<int>(apart.size());
}

// How far apart two letters look: the fewest pixels in which they differ when one may
// be moved by up to a pixel in any direction. A shape moved by a pixel, or thickened or
// thinned by one, is the same letter to a reader; what tells two letters apart at a
// glance is a mark the other lacks wherever it stands (the foot of л, the tail of щ, the
// breve of й), and the moves leave just those pixels.
int Distance(const Bitmap& a, const Bitmap& b) {
  int nearest = Difference(a, b, 0, 0);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) nearest = std::min(nearest, Difference(a, b, dx, dy));
  }
  return nearest;
}

// Four pixels are the two dots of ё, the smallest mark a Russian letter carries; each
// is a single point of the font, two pixels wide.
constexpr int kClearDistance = 4;

TEST_F(CaptionLetters, EveryTwoCharactersDifferByAMarkOfSomePixels) {
  std::set<std::pair<int, int>> alike;
  for (const auto& [latin, russian] : kDrawnAlike) {
    alike.insert({static_cast<unsigned char>(latin), Code(russian)});
    alike.insert({Code(russian), static_cast<unsigned char>(latin)});
  }
  std::vector<std::pair<int, Bitmap>> characters;
  for (int code : CaptionCharacters()) characters.emplace_back(code, Raster(code));
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const auto& [a, aPixels] = characters[i];
    ASSERT_FALSE(aPixels.empty()) << Utf8(a);
    for (std::size_t j = i + 1; j < characters.size(); ++j) {
      const auto& [b, bPixels] = characters[j];
      if (alike.count({a, b}) > 0) {
        EXPECT_EQ(aPixels, bPixels) << Utf8(a) << " is drawn as " << Utf8(b);
      } else {
        EXPECT_GE(Distance(aPixels, bPixels), kClearDistance) << Utf8(a) << " and " << Utf8(b);
      }
    }
  }
}

// The pairs a reader confuses first, each with the distance it must keep at least: the
// Russian ones that differ by a foot, a tail or a mark; the punctuation that differs by a
// tail, a gap or a length; the Latin letters that differ by a shoulder, an ascender, a
// hook, a foot or a serif. The table of their distances is printed for whoever redraws a
// glyph.
TEST_F(CaptionLetters, TheCharactersThatReadAlikeAreFarApart) {
  struct Case {
    const char* a;
    const char* b;
    int least;  // pixels, as Distance measures them
  };
  const Case cases[] = {
      {"л", "п", 8}, {"Л", "П", 8}, {"ш", "щ", 5}, {"Ш", "Щ", 5}, {"е", "ё", 4}, {"Е", "Ё", 4},
      {"и", "й", 6}, {"И", "Й", 6}, {"!", "l", 6}, {"!", "I", 6}, {"!", "ь", 6}, {"!", "i", 6},
      {"!", "1", 6}, {",", ".", 5}, {";", ":", 5}, {"'", ",", 4}, {"-", "─", 6}, {"-", "_", 6},
      {"─", "_", 6}, {"n", "h", 6}, {"n", "m", 8}, {"h", "m", 8}, {"n", "r", 6}, {"n", "u", 6},
      {"n", "п", 4}, {"a", "o", 6}, {"a", "e", 6}, {"o", "e", 6}, {"c", "e", 4}, {"g", "q", 5},
      {"g", "9", 6}, {"q", "9", 6}, {"1", "l", 6}, {"1", "i", 6}, {"l", "i", 6}, {"I", "l", 6},
      {"I", "1", 6}, {"i", "j", 4}, {"r", "г", 6}, {"0", "O", 4}, {"3", "З", 4}, {"6", "б", 4},
      {"b", "ь", 4}, {"u", "и", 6}, {"v", "u", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " and " + c.b);
    const int distance = Distance(Raster(Code(c.a)), Raster(Code(c.b)));
    EXPECT_GE(distance, c.least);
    std::printf("%s %s %d (at least %d)\n", c.a, c.b, distance, c.least);
  }
}

// The pixels of the letter's mark: those of the marked letter that the plain one lacks.
Bitmap MarkOf(const Bitmap& marked, const Bitmap& plain) {
  Bitmap mark;
  std::set_difference(marked.begin(), marked.end(), plain.begin(), plain.end(),
                      std::inserter(mark, mark.end()));
  return mark;
}

// Groups of pixels that touch, diagonals included.
int Pieces(const Bitmap& pixels) {
  Bitmap left = pixels;
  int pieces = 0;
  while (!left.empty()) {
    ++pieces;
    std::vector<Pixel> todo = {*left.begin()};
    left.erase(left.begin());
    while (!todo.empty()) {
      const auto [x, y] = todo.back();
      todo.pop_back();
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (left.erase({x + dx, y + dy}) > 0) todo.push_back({x + dx, y + dy});
        }
      }
    }
  }
  return pieces;
}

TEST_F(CaptionLetters, TheMarksAboveYoAndShortIStandClearOfTheLetter) {
  struct Case {
    const char* marked;
    const char* plain;
    int pieces;  // two dots, one breve
  };
  const Case cases[] = {{"ё", "е", 2}, {"Ё", "Е", 2}, {"й", "и", 1}, {"Й", "И", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marked);
    const Bitmap marked = Raster(Code(c.marked));
    const Bitmap plain = Raster(Code(c.plain));
    const Bitmap mark = MarkOf(marked, plain);
    ASSERT_FALSE(mark.empty());
    EXPECT_EQ(marked.size(), plain.size() + mark.size()) << "the letter is the plain one";
    EXPECT_EQ(Pieces(mark), c.pieces);
    int top = 100;
    for (const auto& p : plain) top = std::min(top, p.second);
    for (const auto& [x, y] : mark) {
      // A row of background at least between the mark and the letter's top.
      EXPECT_LT(y, top - 1) << x << "," << y;
    }
  }
}

// The rightmost and leftmost pixel of each row of a letter.
struct RowExtents {
  std::map<int, std::pair<int, int>> rows;  // y -> (leftmost x, rightmost x)
};

RowExtents ExtentsOf(const Bitmap& letter) {
  RowExtents e;
  for (const auto& [x, y] : letter) {
    auto [it, added] = e.rows.try_emplace(y, x, x);
    it->second.first = std::min(it->second.first, x);
    it->second.second = std::max(it->second.second, x);
  }
  return e;
}

TEST_F(CaptionLetters, NeighboursInAWordKeepABackgroundPixelBetweenThem) {
  std::vector<std::tuple<int, RowExtents, int>> letters;  // code, extents, advance
  for (int code : CaptionCharacters()) {
    const std::string text(1, static_cast<char>(code));
    letters.emplace_back(code, ExtentsOf(Raster(code)), TextWidth(text));
  }
  for (const auto& [first, left, advance] : letters) {
    for (const auto& [second, right, unused] : letters) {
      bool touch = false;
      for (const auto& [y, ends] : left.rows) {
        for (int dy = -1; dy <= 1; ++dy) {
          const auto next = right.rows.find(y + dy);
          touch = touch ||
                  (next != right.rows.end() && advance + next->second.first <= ends.second + 1);
        }
      }
      EXPECT_FALSE(touch) << Utf8(first) << Utf8(second);
    }
  }
}

// Three strokes that meet in the middle: the top and bottom rows cross them apart.
TEST_F(CaptionLetters, ZheIsThreeStrokesApartAtItsTopAndBottom) {
  for (const char* letter : {"ж", "Ж"}) {
    SCOPED_TRACE(letter);
    const Bitmap zhe = Raster(Code(letter));
    int top = 100, bottom = -100;
    for (const auto& p : zhe) {
      top = std::min(top, p.second);
      bottom = std::max(bottom, p.second);
    }
    for (int row : {top, top + 1, bottom - 1, bottom}) {
      SCOPED_TRACE(row);
      Bitmap cut;
      for (const auto& p : zhe) {
        if (p.second == row) cut.insert(p);
      }
      EXPECT_EQ(Pieces(cut), 3);
    }
  }
}

}  // namespace
