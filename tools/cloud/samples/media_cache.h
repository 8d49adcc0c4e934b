#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "runtime/core/result.h"

namespace orvale::cloud {

// Some runs of ffmpeg in a folder that starts with the given files.
struct Recipe {
    std::string name;
    std::map<std::string, std::string> inputs;
    // The arguments of each run, divided by blanks.
    std::vector<std::string> runs;
};

// The folder with the recipe's results. A recipe is followed once for each cache, also when several threads or
// processes ask at the same time.
Result<std::filesystem::path> Prepare(const std::filesystem::path& cache, const Recipe& recipe);

}  // namespace orvale::cloud
