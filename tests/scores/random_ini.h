#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace scores::testing_files {

// Either random bytes drawn mostly from the characters that matter to an
// ini file, or `valid` with a few random edits.
inline std::string RandomIni(std::mt19937& random, const std::string& valid) {
  static const std::string alphabet = std::string("[]=;#\n\r\t \0xX0123456789az", 25) + "HiScorenamescore\xFF\xC3";
  const auto pick = [&] { return alphabet[random() % alphabet.size()]; };
  std::string text;
  if (random() % 2 == 0) {
    const unsigned length = random() % 600;
    for (unsigned i = 0; i < length; ++i) text += random() % 4 == 0 ? static_cast<char>(random()) : pick();
    return text;
  }
  text = valid;
  const unsigned edits = 1 + random() % 8;
  for (unsigned e = 0; e < edits && !text.empty(); ++e) {
    const std::size_t at = random() % text.size();
    switch (random() % 3) {
      case 0: text[at] = pick(); break;
      case 1: text.insert(at, 1, pick()); break;
      default: text.erase(at, 1 + random() % 5); break;
    }
  }
  return text;
}

}  // namespace scores::testing_files
