#pragma once
// DOS file names: the 8.3 form in which the system shows and looks up names (CP866,
// capitals), the short aliases given to host names that do not fit that form, and the
// wildcard masks of directory search with their fixed-field matching rules.

#include <string>
#include <string_view>
#include <vector>

// The capital of one CP866 character: Latin and Cyrillic letters change, others stay.
char DosUpCase(char c);
std::string DosUpper(std::string_view s);

// True when c may stand in a DOS file name (the dot only as the separator).
bool IsDosNameChar(char c);

// The 8.3 form DOS makes of a name the program gives: capitals, the base cut to 8 and the
// extension to 3 characters, a trailing dot dropped. False for a name DOS rejects: empty
// base, a character that may not stand in a name, a second dot.
bool NormalizeDosName(std::string_view name, std::string& dosName);

// The DOS name of a host name (UTF-8) that fits 8.3 as it is, apart from letter case.
bool HostNameFitsDos(std::string_view hostName, std::string& dosName);

// The short alias of a host name: at most 8 - (digits + 1) characters of its cleaned base,
// "~", the number, and up to 3 characters of its last extension ("LONGNA~1.TXT").
std::string DosAlias(std::string_view hostName, int number);

// The DOS names of the entries of one host directory, given in sorted host order. Names
// that fit keep their 8.3 form, the first of several equal ones winning; the others get
// the lowest alias number not taken in the directory, in host order.
std::vector<std::string> AssignDosNames(const std::vector<std::string>& sortedHostNames);

// Directory search match of a DOS name ("NAME.EXT", "." or "..") against a mask with
// "*" and "?": both are laid out in the fixed 8 + 3 fields, "*" fills the rest of its field
// with "?", and "?" matches any character including the blank padding.
bool DosMaskMatches(std::string_view mask, std::string_view dosName);
