#pragma once

#include <string_view>
#include <vector>

#include "engine/plot/plot_data.h"

namespace orvale {

// Reads plots written one command a line: the kind, then its arguments; double quotes group words. Before the kind may
// stand the time, the command's id, and its required and ignored flags. The first plot is "plot" and a plot's first
// process is "main", unless they are named.
//
//     plot quiz
//     set_flag a "two words"
//     @1.5 id=x if=a unless=b call other
//     process other
//     wait time 2
std::vector<Data::Plot> ParsePlots(std::string_view script);

}  // namespace orvale
