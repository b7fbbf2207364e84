/*
 * Translates between host file names and DOS 8.3 names in CP866, and matches names against
 * wildcard masks. AssignDosNames names a whole directory: names that already fit keep their
 * upper-cased form, and the rest get a numbered alias built by DosAlias. NormalizeDosName checks
 * and cuts a name the program supplies, while HostNameFitsDos accepts a host name only if nothing
 * would have to be cut.
 */
#include "dos/dos_names.h"

#include <algorithm>
#include <map>
#include <set>

#include "types/cp866.h"

namespace {

// The dot is in the list because callers split the name at its dot before checking the parts. With
// "*" and "?" listed too, a mask never passes as a name.
constexpr std::string_view kForbidden = "\"*+,/:;<=>?[\\]|.";

bool AllNameChars(std::string_view s) {
  for (char c : s)
    if (!IsDosNameChar(c)) return false;
  return true;
}

// Alias material: blanks and dots dropped, other forbidden characters become "_".
std::string CleanForAlias(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == ' ' || c == '.') continue;
    out += IsDosNameChar(c) ? DosUpCase(c) : '_';
  }
  return out;
}

// The fixed 8 + 3 field layout of a name or mask, blank padded.
std::string LayOut(std::string_view s) {
  std::string fields(11, ' ');
  if (s == "." || s == "..") {
    fields.replace(0, s.size(), s);
    return fields;
  }
  std::size_t i = 0;
  auto field = [&](std::size_t pos, std::size_t end) {
    for (; i < s.size() && s[i] != '.'; ++i) {
      if (s[i] == '*') {
        while (pos < end) fields[pos++] = '?';
      } else if (pos < end) {
        fields[pos++] = DosUpCase(s[i]);
      }
    }
  };
  field(0, 8);
  if (i < s.size()) ++i;
  field(8, 11);
  return fields;
}

}  // namespace

// Lower-case Cyrillic lies in two blocks at different distances from its capitals: A0h becomes
// 80h, but E0h becomes 90h. Bytes that are not small letters pass unchanged.
char DosUpCase(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  if (u >= 0xA0 && u <= 0xAF) return static_cast<char>(u - 0x20);          // а..п
  if (u >= 0xE0 && u <= 0xEF) return static_cast<char>(u - 0x50);          // р..я
  if (u >= 0xF1 && u <= 0xF7 && (u & 1)) return static_cast<char>(u - 1);  // ё є ї ў
  return c;
}

std::string DosUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = DosUpCase(c);
  return out;
}

bool IsDosNameChar(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 0x80) return true;
  if (u <= 0x20 || u == 0x7F) return false;
  return kForbidden.find(c) == std::string_view::npos;
}

// "longfilename.text" becomes "LONGFILE.TEX" and "NAME." becomes "NAME", while ".X" and "A.B.C"
// are refused. On refusal dosName is left alone.
bool NormalizeDosName(std::string_view name, std::string& dosName) {
  std::size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  if (base.empty() || ext.find('.') != std::string_view::npos) return false;
  if (!AllNameChars(base) || !AllNameChars(ext)) return false;
  dosName = DosUpper(base.substr(0, 8));
  if (!ext.empty()) dosName += "." + DosUpper(ext.substr(0, 3));
  return true;
}

bool HostNameFitsDos(std::string_view hostName, std::string& dosName) {
  std::string name;
  if (!cp866::fromUtf8(hostName, name)) return false;
  // Lengths are measured in CP866, one byte a letter, because a Cyrillic letter takes two bytes in
  // UTF-8. "a.b.c" passes the length test with "b.c" as its extension and is then refused by
  // NormalizeDosName.
  std::size_t dot = name.find('.');
  std::size_t baseLen = dot == std::string::npos ? name.size() : dot;
  std::size_t extLen = dot == std::string::npos ? 0 : name.size() - dot - 1;
  if (baseLen == 0 || baseLen > 8 || extLen > 3) return false;
  if (dot != std::string::npos && extLen == 0)
    return false;  // "NAME." is not a host name DOS can show
  if (!NormalizeDosName(name, dosName)) return false;
  return true;
}

std::string DosAlias(std::string_view hostName, int number) {
  std::string name = cp866::fromUtf8Lossy(hostName, '_');
  // Leading dots go first, so ".profile" gives "PROFIL~1" instead of an empty base with an
  // extension.
  name.erase(0, std::min(name.find_first_not_of('.'), name.size()));
  std::size_t dot = name.rfind('.');
  std::string base = CleanForAlias(std::string_view(name).substr(0, dot));
  std::string ext =
      dot == std::string::npos ? std::string{} : CleanForAlias(name.substr(dot + 1)).substr(0, 3);
  if (base.empty()) base = "_";
  std::string suffix = "~" + std::to_string(number);
  // The number takes its room from the base: "archive.tar.gz" gives "ARCHIV~1.GZ" and, with 10,
  // "ARCHI~10.GZ". The limit of 7 leaves at least one character of the base.
  std::string alias = base.substr(0, 8 - std::min<std::size_t>(suffix.size(), 7)) + suffix;
  return ext.empty() ? alias : alias + "." + ext;
}

std::vector<std::string> AssignDosNames(const std::vector<std::string>& sortedHostNames) {
  std::vector<std::string> names(sortedHostNames.size());
  std::set<std::string> taken;
  // Fitting names are settled before any alias is made, so an alias cannot take a real name. Of
  // two names differing only in case, the earlier keeps the plain form and the later stays empty
  // for the second pass.
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string dosName;
    if (HostNameFitsDos(sortedHostNames[i], dosName) && taken.insert(dosName).second)
      names[i] = dosName;
  }
  // Numbers below the next one recorded for an alias stem are all taken already.
  std::map<std::string, int> nextNumber;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!names[i].empty()) continue;
    int& next = nextNumber.try_emplace(DosAlias(sortedHostNames[i], 1), 1).first->second;
    for (int n = next;; ++n) {
      std::string alias = DosAlias(sortedHostNames[i], n);
      // Different stems can meet once the number grows: "ABCDEF" and "ABCDEG" both shorten to
      // "ABCDE~10". So each alias is still tested against the names taken.
      if (taken.insert(alias).second) {
        names[i] = alias;
        next = n + 1;
        break;
      }
    }
  }
  return names;
}

// A "?" also matches a blank, so "A?.C" matches "A.C". A mask of "*" leaves the extension blank
// and matches only names without one.
bool DosMaskMatches(std::string_view mask, std::string_view dosName) {
  std::string pattern = LayOut(mask);
  std::string fields = LayOut(dosName);
  for (std::size_t i = 0; i < 11; ++i)
    if (pattern[i] != '?' && pattern[i] != fields[i]) return false;
  return true;
}
