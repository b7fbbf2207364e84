/*
 * Holds the four changeable colour sets; each starts as its constant default, which ResetColorSets
 * copies back over whatever was put there since.
 */
#include "ui/color_sets.h"

namespace {
constexpr ColorSet kPanel{15, 3, 1, 0};
constexpr ColorSet kPanelTitle{14, 3, 1, 0};
constexpr ColorSet kValue{0, 7, 1, 0};
constexpr ColorSet kButton{0, 15, 1, 8};
}  // namespace

ColorSet csPanel = kPanel;
ColorSet csPanelTitle = kPanelTitle;
ColorSet csValue = kValue;
ColorSet csButton = kButton;

void ResetColorSets() {
  csPanel = kPanel;
  csPanelTitle = kPanelTitle;
  csValue = kValue;
  csButton = kButton;
}
