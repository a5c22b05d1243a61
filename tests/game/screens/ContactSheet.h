#pragma once
// One picture of many screenshots: each scaled down into a grid cell, in order, its name
// written under it, so a whole run can be looked over at a glance.
#include <string>
#include <vector>

namespace screens {

// Reads each PNG of `files`, lays them out `columns` to a row as thumbnails `thumbW` wide and
// writes the sheet to `out`. A file that cannot be read leaves its cell grey. False when the
// sheet could not be written.
bool WriteContactSheet(const std::vector<std::string>& files, const std::vector<std::string>& labels,
                       const std::string& out, int columns = 4, int thumbW = 320);

}  // namespace screens
