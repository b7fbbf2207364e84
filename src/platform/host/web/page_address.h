#pragma once
// What the page's address asks of the run: "index.html?start=scene:7+2&paused" starts at a
// moment of the run (the --start syntax) and, with "paused", shows that moment and waits.
// Parameters are separated by "&"; values are percent-decoded, and a "+" stays a "+" (it
// is the moment's own, not a blank). Other parameters are the page's own.

#include <optional>
#include <string>
#include <string_view>

struct PageAddress {
  std::optional<std::string> start;  // the start moment's text, as given
  bool paused = false;
};

// query: the address's part after "?", or with it.
PageAddress ParsePageAddress(std::string_view query);
