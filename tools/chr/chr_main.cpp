// quintor-chr: builds the program's stroked fonts (.CHR) from Hershey fonts and shows
// what a font file holds.
//
// usage: quintor-chr build OUT.CHR --name NAME --latin FILE.jhf --cyrillic-alpha FILE.jhf
//                          --cyrillic-phonetic FILE.jhf [--cap UNITS] [--condense F]
//                          [--cyrillic-slant F]
//                          [--cyrillic-style serif|sans|single|triplex|small-grid]
//                          [--latin-lookalikes none|upright|cursive]
//        quintor-chr info FILE.CHR

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "chr_builder.h"
#include "fonts/chr_format.h"

namespace {

// Turns a command line into one of two jobs: building a stroked font file from three Hershey
// fonts, or printing the header and a stroke count of an existing one. For a build, options are
// gathered as text, checked and moved into a FontRecipe, which is made into a font in memory,
// encoded to bytes and only then written. For the other job the file is read whole and parsed
// before anything is printed. Problems go to stderr through two helpers whose return values become
// the exit code: 2 for a wrong call, 1 for a job that failed, 0 on success.
constexpr const char* kUsage =
    "usage: quintor-chr build OUT.CHR --name NAME --latin FILE.jhf --cyrillic-alpha FILE.jhf\n"
    "                         --cyrillic-phonetic FILE.jhf [--cap UNITS] [--condense F]\n"
    "                         [--cyrillic-slant F]\n"
    "                         [--cyrillic-style serif|sans|single|triplex|small-grid]\n"
    "                         [--latin-lookalikes none|upright|cursive]\n"
    "       quintor-chr info FILE.CHR\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// Returns the exit code so that callers can report and leave in one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "quintor-chr: %s\n", message.c_str());
  return 1;
}

// A positive number from an option's value; false when it is not one.
bool ParseNumber(const std::string& text, double& value) {
  // std::stod throws when there is no number or it does not fit a double, and otherwise stops at
  // the first character it can't use. Comparing the used length with the text refuses "25x".
  // Values strictly between -100 and 100 pass, negative ones included, which a slant to the left
  // needs; NaN fails both comparisons.
  try {
    std::size_t used = 0;
    value = std::stod(text, &used);
    return used == text.size() && value > -100 && value < 100;
  } catch (const std::exception&) {
    return false;
  }
}

int Build(const std::vector<std::string>& args) {
  // The output name must come first; an option in its place means it was left out.
  if (args.empty() || args[0].starts_with("--")) return Usage();
  const std::string out = args[0];
  std::map<std::string, std::string> options;
  // Options come in pairs of name and value, hence the step of 2.
  for (std::size_t i = 1; i < args.size(); i += 2) {
    static const std::string known[] = {
        "--name",     "--latin",          "--cyrillic-alpha", "--cyrillic-phonetic", "--cap",
        "--condense", "--cyrillic-slant", "--cyrillic-style", "--latin-lookalikes"};
    // The name is checked before the value, so a misspelt option at the very end is reported as
    // unknown, not as lacking a value.
    if (std::find(std::begin(known), std::end(known), args[i]) == std::end(known)) {
      return Fail("unknown option " + args[i]);
    }
    if (i + 1 >= args.size()) return Fail(args[i] + " needs a value");
    // The value is taken as it stands, even with a leading minus, so "--cyrillic-slant -0.2"
    // works. If an option is repeated, the last value wins.
    options[args[i]] = args[i + 1];
  }
  // Checked before the lookups below, because operator[] on a map would quietly create an empty
  // entry for a missing option.
  for (const char* required : {"--name", "--latin", "--cyrillic-alpha", "--cyrillic-phonetic"}) {
    if (!options.count(required)) return Fail(std::string("missing ") + required);
  }
  FontRecipe recipe;
  recipe.name = options["--name"];
  std::string error;
  // The chain stops at the first font that can't be read, so the error text belongs to that one.
  if (!readHersheyFont(options["--latin"], recipe.latin, error) ||
      !readHersheyFont(options["--cyrillic-alpha"], recipe.cyrillicAlpha, error) ||
      !readHersheyFont(options["--cyrillic-phonetic"], recipe.cyrillicPhonetic, error)) {
    return Fail(error);
  }
  // Keeps what follows the last slash: "fonts/a.jhf" becomes "a.jhf". Without a slash rfind
  // returns npos, and npos + 1 wraps to 0, which keeps the whole name.
  const auto leaf = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
  recipe.sources = leaf(options["--latin"]) + ", " + leaf(options["--cyrillic-alpha"]) + ", " +
                   leaf(options["--cyrillic-phonetic"]);
  // Each option is paired with the address of its recipe field, so an option that is not given
  // leaves the default in FontRecipe: 25, 1.0 and 0.0.
  const std::pair<const char*, double*> numbers[] = {{"--cap", &recipe.capHeight},
                                                     {"--condense", &recipe.condense},
                                                     {"--cyrillic-slant", &recipe.cyrillicSlant}};
  for (const auto& [option, value] : numbers) {
    if (options.count(option) && !ParseNumber(options[option], *value)) {
      return Fail(std::string(option) + ": '" + options[option] + "' is not a number");
    }
  }
  // Without this option the recipe keeps Serif. An unknown word is an error, so a typing mistake
  // can't silently select the default.
  if (options.count("--cyrillic-style")) {
    const std::string& style = options["--cyrillic-style"];
    if (style == "serif") {
      recipe.cyrillicStyle = CyrillicStyle::Serif;
    } else if (style == "sans") {
      recipe.cyrillicStyle = CyrillicStyle::Sans;
    } else if (style == "single") {
      recipe.cyrillicStyle = CyrillicStyle::Single;
    } else if (style == "triplex") {
      recipe.cyrillicStyle = CyrillicStyle::Triplex;
    } else if (style == "small-grid") {
      recipe.cyrillicStyle = CyrillicStyle::SmallGrid;
    } else {
      return Fail("--cyrillic-style: '" + style +
                  "' is not serif, sans, single, triplex or small-grid");
    }
  }
  if (options.count("--latin-lookalikes")) {
    const std::string& kind = options["--latin-lookalikes"];
    if (kind == "none") {
      recipe.lookalikes = LatinLookalikes::None;
    } else if (kind == "upright") {
      recipe.lookalikes = LatinLookalikes::Upright;
    } else if (kind == "cursive") {
      recipe.lookalikes = LatinLookalikes::Cursive;
    } else {
      return Fail("--latin-lookalikes: '" + kind + "' is not none, upright or cursive");
    }
  }
  // The parser lets zero and negative numbers through, so the limits of these two are applied
  // here. A condense factor of 0 would squeeze every glyph to no width. The slant may have either
  // sign.
  if (recipe.capHeight < 1 || recipe.condense <= 0) {
    return Fail("--cap must be at least 1 and --condense above 0");
  }
  ChrFont font;
  std::vector<std::uint8_t> bytes;
  // Both steps finish before the output is opened, so a recipe that can't be built or encoded
  // leaves an existing file untouched.
  if (!buildChrFont(recipe, font, error) || !writeChr(font, bytes, error)) {
    return Fail(out + ": " + error);
  }
  std::ofstream file(out, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // Stream errors stick: a failed open or write still shows after the flush, so this one test
  // covers all three.
  if (!file.flush()) return Fail(out + ": cannot be written");
  return 0;
}

int Info(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail(path + ": cannot be opened");
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  ChrImage font;
  // Everything below relies on the parser having accepted the bytes, including the direct indexing
  // into them.
  if (const ChrError e = parseChr(bytes, font); e != ChrError::None) {
    return Fail(path + ": " + chrErrorText(e));
  }
  std::string prefix;
  // The description is the text at the start of the file. It ends at byte 0x1A or at a zero, and
  // in any case at the header offset, so header bytes are never printed as text.
  for (std::size_t i = 0; i < kChrHeaderOffset && bytes[i] != 0x1A && bytes[i] != 0; ++i) {
    prefix += static_cast<char>(bytes[i]);
  }
  // Characters such as the blank may have a width but no strokes, so this count can be lower than
  // charCount.
  std::size_t withStrokes = 0;
  for (std::size_t i = 0; i < font.charCount; ++i) {
    if (!charStrokes(font, i).empty()) ++withStrokes;
  }
  std::printf("%s\n", path.c_str());
  std::printf("  description: %s\n", prefix.c_str());
  std::printf("  signature:   0x%02X\n", font.signature);
  std::printf("  charCount:   %u\n", font.charCount);
  std::printf("  firstChar:   %u\n", font.firstChar);
  std::printf("  strokeStart: %u\n", font.strokeStart);
  std::printf("  scanFlag:    %u\n", font.scanFlag);
  std::printf("  capTop:      %d\n", font.capTop);
  std::printf("  baseline:    %d\n", font.baseline);
  std::printf("  descender:   %d\n", font.descender);
  std::printf("  strokes:     %zu bytes\n", font.strokes.size());
  std::printf("  characters with strokes: %zu of %u\n", withStrokes, font.charCount);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // "build" passes on whatever follows, even nothing, since Build checks its own arguments. "info"
  // must have exactly one path. Anything else, including an empty command line, shows the usage.
  if (args.size() >= 1 && args[0] == "build") return Build({args.begin() + 1, args.end()});
  if (args.size() == 2 && args[0] == "info") return Info(args[1]);
  return Usage();
}
