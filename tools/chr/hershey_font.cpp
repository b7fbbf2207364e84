/*
 * Turns Hershey font text into glyphs in two steps: lines are first joined into complete records,
 * using the vertex count to tell how long each must be, and each record is then checked and
 * decoded. Reading from a file only loads the text and hands it to the same parser. The first bad
 * record stops the parse, and the glyphs before it stay in the font.
 */
#include "hershey_font.h"

#include <fstream>
#include <sstream>

namespace {

int Coord(char c) {
  return c - 'R';
}

// One glyph record (without line breaks); false with the reason in error.
bool ParseGlyph(const std::string& record, HersheyGlyph& glyph, std::string& error) {
  if (record.size() < 10) {
    error = "record shorter than its id, count and bounds";
    return false;
  }
  const std::string count = record.substr(5, 3);
  if (count.find_first_not_of(" 0123456789") != std::string::npos) {
    error = "vertex count '" + count + "' is not a number";
    return false;
  }
  const std::size_t pairs = static_cast<std::size_t>(std::stoi(count));
  // The count includes the bounds pair, so a count of 9 needs 8 + 18 = 26 characters, and a count
  // of 1 is a glyph with an advance but no strokes.
  if (pairs == 0 || record.size() != 8 + 2 * pairs) {
    error = "vertex count " + std::to_string(pairs) + " does not match the record's length";
    return false;
  }
  // Limits decoded values to -50..44 and covers the bounds as well as the vertices.
  for (std::size_t at = 8; at < record.size(); ++at) {
    if (record[at] < ' ' || record[at] > '~') {
      error = "coordinate character " + std::to_string(static_cast<unsigned char>(record[at])) +
              " is not printable ASCII";
      return false;
    }
  }
  glyph.left = Coord(record[8]);
  glyph.right = Coord(record[9]);
  std::vector<HersheyPoint> line;
  for (std::size_t at = 10; at < record.size(); at += 2) {
    // Tested before decoding, since the pair would otherwise become the point (-50, 0).
    if (record[at] == ' ' && record[at + 1] == 'R') {  // pen up
      if (!line.empty()) glyph.strokes.push_back(std::move(line));
      // The moved-from vector has no guaranteed content, so it is emptied before the next
      // polyline.
      line.clear();
    } else {
      line.push_back({Coord(record[at]), Coord(record[at + 1])});
    }
  }
  if (!line.empty()) glyph.strokes.push_back(std::move(line));
  return true;
}

// The number of characters a record with this start needs, or 0 when it cannot be told.
std::size_t ExpectedLength(const std::string& start) {
  // A result of 0 makes the caller join no further lines.
  if (start.size() < 8) return 0;
  const std::string count = start.substr(5, 3);
  if (count.find_first_not_of(" 0123456789") != std::string::npos ||
      count.find_first_of("0123456789") == std::string::npos) {
    return 0;
  }
  return 8 + 2 * static_cast<std::size_t>(std::stoi(count));
}

}  // namespace

bool parseHersheyFont(const std::string& text, const std::string& name, HersheyFont& font,
                      std::string& error) {
  font.glyphs.clear();
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A blank line takes no glyph slot, which would shift every later character.
    if (line.empty()) continue;
    // Kept because lineNo moves on while continuation lines are joined; errors name the line where
    // the record starts.
    const int firstLine = lineNo;
    std::string record = line;
    // A record longer than a line continues on the following lines.
    const std::size_t expected = ExpectedLength(record);
    std::string more;
    while (record.size() < expected && std::getline(in, more)) {
      ++lineNo;
      if (!more.empty() && more.back() == '\r') more.pop_back();
      record += more;
    }
    HersheyGlyph glyph;
    if (!ParseGlyph(record, glyph, error)) {
      error = name + ":" + std::to_string(firstLine) + ": " + error;
      return false;
    }
    font.glyphs.push_back(std::move(glyph));
  }
  if (font.glyphs.empty()) {
    error = name + ": no glyphs";
    return false;
  }
  return true;
}

bool readHersheyFont(const std::string& path, HersheyFont& font, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be opened";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseHersheyFont(text.str(), path, font, error);
}
