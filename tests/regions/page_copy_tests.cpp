// Whole-page copies between the two display pages through the latches.

#include <gtest/gtest.h>

#include "regions/page_copy.h"
#include "regions/ui_screen_fixture.h"

namespace {

using PageCopyTest = UiScreenTest;

TEST_F(PageCopyTest, CopiesAllFourPlanesOfTheWholePage) {
  struct Case {
    const char* what;
    void (*copy)();
    int from, to;
  };
  const Case cases[] = {
      {"page 0 to page 1", CopyPage0ToPage1, 0, 1},
      {"page 1 to page 0", CopyPage1ToPage0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The seeds 1 and 2 make every byte of the two pages differ by 29, so a byte the copy misses
    // cannot match by chance.
    FillPage(c.from, 1);
    FillPage(c.to, 2);
    for (int p = 0; p < 4; ++p) machine.ega().plane(p)[0x7000] = 0x5A;  // between the pages
    PageBytes source = Page(c.from);
    c.copy();
    EXPECT_EQ(Page(c.to), source);
    EXPECT_EQ(Page(c.from), source);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(machine.ega().plane(p)[0x7000], 0x5A);
    // A latch copy needs EGA write mode 1; if it stayed set, later drawing would write latch
    // contents instead of its own data.
    EXPECT_EQ(machine.ega().registers().writeMode(), 0);
  }
}

}  // namespace
