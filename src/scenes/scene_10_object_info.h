#pragma once
// What the information box of "Объект", "Справка" shows for the object in the point
// buffer: its number in the object index, its points, its edges and how full its edge
// set is.

#include <string>

struct ObjectInfo {
  std::string number, points, edges, fillRatio;
};

// The values for the current element of the object index and the point buffer. With
// fewer than two points no edge is possible and the fill ratio shows 0.0%.
ObjectInfo CurrentObjectInfo();
