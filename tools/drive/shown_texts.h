#pragma once

#include <string>
#include <vector>

#include "runtime/ui/text.h"

namespace orvale {

// The texts of the current world that a person could read, in tree order; none is empty.
std::vector<Text*> ShownTextComponents();
// The same as they read, each on one line.
std::vector<std::string> ShownTexts();

// The ways in which a script may spell a text: as it reads on one line, without its line breaks, and as it was set.
std::vector<std::string> Spellings(const Text& text);

}  // namespace orvale
