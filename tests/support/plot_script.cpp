#include "tests/support/plot_script.h"

#include <iomanip>
#include <sstream>

#include "runtime/core/numbers.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> std::quoted(word);) words.push_back(word);
    return words;
}

Data::Command ParseCommand(const std::vector<std::string>& words) {
    Data::Command command;
    for (const std::string& word : words) {
        const std::string afterEquals = word.substr(word.find('=') + 1);
        if (!command.kind.empty()) {
            command.args.push_back(word);
        } else if (word.starts_with('@')) {
            command.time = ParseFloat(word.substr(1)).value();
        } else if (word.starts_with("id=")) {
            command.commandId = afterEquals;
        } else if (word.starts_with("if=")) {
            command.required = afterEquals;
        } else if (word.starts_with("unless=")) {
            command.ignore = afterEquals;
        } else {
            command.kind = word;
        }
    }
    return command;
}

void AddProcess(Data::Plot& plot, const std::string& processId) {
    if (plot.processes.empty()) plot.firstProcessId = processId;
    plot.processes.push_back({processId});
}

}  // namespace

std::vector<Data::Plot> ParsePlots(std::string_view script) {
    std::vector<Data::Plot> plots;
    for (const std::string& line : Split(script, "\n")) {
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        if (words[0] == "plot") {
            plots.push_back({words.at(1)});
            continue;
        }
        if (plots.empty()) plots.push_back({"plot"});
        Data::Plot& plot = plots.back();
        if (words[0] == "process") {
            AddProcess(plot, words.at(1));
            continue;
        }
        if (plot.processes.empty()) AddProcess(plot, "main");
        plot.processes.back().commands.push_back(ParseCommand(words));
    }
    return plots;
}

}  // namespace orvale
