// DOS 8.3 names: normalising the program's names, fitting host names, aliases, and the
// fixed-field wildcard match of directory search.

#include <gtest/gtest.h>

#include <set>

#include "dos/dos_names.h"
#include "types/cp866.h"

namespace {

// Makes an owning string from the code-page bytes, because the case tables hold std::string
// members and a string_view does not convert to one implicitly.
std::string Cp(std::string_view cp866Text) {
  return std::string(cp866Text);
}

TEST(DosNames, UpperCaseCoversLatinAndCyrillicLettersOnly) {
  struct Case {
    unsigned char in, out;
  };
  // The lower-case Cyrillic letters lie in two runs with different distances to their capitals:
  // 0xA0 goes to 0x80 (down 0x20), but 0xE0 goes to 0x90 (down 0x50). The pair 0xF1 and 0xF0
  // differs by one. Both ends of each run are tested, and 0xB3 and 0xFF must come back unchanged.
  const Case cases[] = {{'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {'1', '1'},   {'~', '~'},
                        {0xA0, 0x80}, {0xAF, 0x8F}, {0xE0, 0x90}, {0xEF, 0x9F}, {0xF1, 0xF0},
                        {0xF0, 0xF0}, {0xB3, 0xB3}, {0xFF, 0xFF}};
  for (const Case& c : cases) {
    // The conversion to int prints the byte as a number; an unsigned char would be written as a
    // raw character.
    SCOPED_TRACE(testing::Message() << "byte " << int{c.in});
    // Plain char may be signed, so 0x80 would come back as -128 and differ from 128 without the
    // outer cast.
    EXPECT_EQ(static_cast<unsigned char>(DosUpCase(static_cast<char>(c.in))), c.out);
  }
}

TEST(DosNames, ProgramNamesAreCutTo83AndBadOnesRejected) {
  struct Case {
    std::string name;
    bool valid;
    std::string dosName;
  };
  // Base and extension are cut separately, to 8 and 3 characters: "verylongname.text" becomes
  // "VERYLONG.TEX". A trailing dot is dropped, while a leading dot, a second dot, a blank, a
  // wildcard, a colon or a backslash makes the name invalid.
  const Case cases[] = {
      {"noname.mgm", true, "NONAME.MGM"},
      {"verylongname.text", true, "VERYLONG.TEX"},
      {"readme", true, "README"},
      {"readme.", true, "README"},
      {"LONGNA~1.TXT", true, "LONGNA~1.TXT"},
      {Cp("кадр1.mgm"_cp), true, Cp("КАДР1.MGM"_cp)},
      {"", false, ""},
      {".hidden", false, ""},
      {"a.b.c", false, ""},
      {"a b", false, ""},
      {"a*b", false, ""},
      {"x?.txt", false, ""},
      {"a:b", false, ""},
      {"a\\b", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("name \"" + c.name + "\"");
    std::string dosName;
    ASSERT_EQ(NormalizeDosName(c.name, dosName), c.valid);
    // The output string is compared only for accepted names, so its content after a rejection is
    // not fixed by this test.
    if (c.valid) {
      EXPECT_EQ(dosName, c.dosName);
    }
  }
}

TEST(DosNames, HostNamesFitWhenTheyAre83InTheCodePage) {
  struct Case {
    std::string hostName;
    bool fits;
    std::string dosName;
  };
  // Nothing is cut here, unlike in NormalizeDosName: nine characters in the base or four in the
  // extension already mean that the name does not fit. Length counts code-page characters, so
  // "Документ" fits with 8 letters although it takes 16 bytes in UTF-8. Characters that the code
  // page lacks and broken UTF-8 also rule a name out, and so does the trailing dot that a
  // program's name may have.
  const Case cases[] = {
      {"readme", true, "README"},
      {"Mixed.Txt", true, "MIXED.TXT"},
      {"Документ.txt", true, Cp("ДОКУМЕНТ.TXT"_cp)},
      {"ёлка.ms", true, Cp("ЁЛКА.MS"_cp)},
      {"12345678.123", true, "12345678.123"},
      {"123456789", false, ""},
      {"name.text", false, ""},
      {"A very long name.text", false, ""},
      {".hidden", false, ""},
      {"archive.tar.gz", false, ""},
      {"readme.", false, ""},
      {"a+b.txt", false, ""},
      {"日本.txt", false, ""},
      {"bad\xff.txt", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("host name \"" + c.hostName + "\"");
    std::string dosName;
    ASSERT_EQ(HostNameFitsDos(c.hostName, dosName), c.fits);
    if (c.fits) {
      EXPECT_EQ(dosName, c.dosName);
    }
  }
}

TEST(DosNames, AliasesKeepTheStartOfTheNameAndTheLastExtension) {
  struct Case {
    std::string hostName;
    int number;
    std::string alias;
  };
  // The number takes its room from the base, so that base, "~" and digits stay within 8: number 1
  // leaves six characters, number 10 leaves five ("LONGN~10"). Blanks and leading dots vanish, and
  // "+" and "," turn into "_". Only the text after the last dot becomes the extension, and a name
  // with nothing left, such as "...", gets "_" as its base.
  const Case cases[] = {
      {"A very long name.text", 1, "AVERYL~1.TEX"},
      {".hidden", 1, "HIDDEN~1"},
      {"archive.tar.gz", 2, "ARCHIV~2.GZ"},
      {"longname.txt", 10, "LONGN~10.TXT"},
      {"a+b,c.txt", 1, "A_B_C~1.TXT"},
      {"日本.txt", 1, "__~1.TXT"},
      {"\xF0\x9F\x98\x80 smile.txt", 1, "_SMILE~1.TXT"},  // one "_" per character
      {"bad\xFF\xC3name.txt", 1, "BAD__N~1.TXT"},         // and per broken byte
      {"cut\xE6\x97", 1, "CUT__~1"},
      {"Длинный документ.txt", 1, Cp("ДЛИННЫ~1.TXT"_cp)},
      {"...", 1, "_~1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("host name \"" + c.hostName + "\"");
    EXPECT_EQ(DosAlias(c.hostName, c.number), c.alias);
  }
}

TEST(DosNames, FittingNamesWinAndAliasesNumberInHostOrder) {
  // Sorted host order: capitals before small letters.
  const std::vector<std::string> hostNames = {"LongName1.txt", "LongName2.txt", "README.TXT",
                                              "longna~1.txt", "readme.txt"};
  // README.TXT and longna~1.txt fit as they are and keep their names, even though longna~1.txt
  // comes after the long ones. LongName1.txt therefore finds LONGNA~1.TXT taken and gets 2, and
  // LongName2.txt gets 3. The later readme.txt would also be README.TXT, so it falls back to an
  // alias.
  const std::vector<std::string> expected = {"LONGNA~2.TXT", "LONGNA~3.TXT", "README.TXT",
                                             "LONGNA~1.TXT", "README~1.TXT"};
  EXPECT_EQ(AssignDosNames(hostNames), expected);
}

TEST(DosNames, ManyLongNamesGetDistinctAliases) {
  std::vector<std::string> hostNames;
  // All these names share their first six letters, so only the number can tell the aliases apart.
  for (int i = 0; i < 120; ++i)
    hostNames.push_back("report number " + std::to_string(1000 + i) + ".txt");
  std::vector<std::string> names = AssignDosNames(hostNames);
  std::set<std::string> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), names.size());
  EXPECT_EQ(names[0], "REPORT~1.TXT");
  // Index 9 is the tenth name; its two digits shorten the base to five letters, and the three
  // digits of the 120th shorten it to four.
  EXPECT_EQ(names[9], "REPOR~10.TXT");
  EXPECT_EQ(names[119], "REPO~120.TXT");
  // The longest DOS name has 8 + 1 + 3 = 12 characters.
  for (const std::string& name : names) EXPECT_LE(name.size(), 12u) << name;
}

TEST(DosNames, MasksMatchInFixedFields) {
  struct Case {
    std::string mask, name;
    bool matches;
  };
  const Case cases[] = {
      {"*.mgm", "NONAME.MGM", true},
      {"*.mgm", "NONAME.MG", false},
      {"*.*", "README", true},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*", "README", true},
      {"*", "README.TXT", false},
      {"?????.MGM", "KADR1.MGM", true},
      {"????.MGM", "KADR1.MGM", false},
      {"k*x.mgm", "KADR1.MGM", true},  // what follows "*" in its field is ignored
      {"noname.mgm", "NONAME.MGM", true},
      {"NONAME", "NONAME.MGM", false},
      {"*.m?m", "NONAME.MGM", true},
      {"*.exe", "NONAME.MGM", false},
      {"*.ms", "CHISH.MS", true},
      {"*.ms", "CHISH.MSG", false},
      {"DEMO", "DEMO", true},
      {Cp("кадр*.*"_cp), Cp("КАДР1.MGM"_cp), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mask \"" + c.mask + "\" name \"" + c.name + "\"");
    EXPECT_EQ(DosMaskMatches(c.mask, c.name), c.matches);
  }
}

}  // namespace
