#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace scores::testing_files {

// The lines of a file that are not blank: blank lines around comments may
// move between saves; nothing else may.
inline std::vector<std::string> NonBlankLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace scores::testing_files
