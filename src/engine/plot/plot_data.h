#pragma once

#include <string>
#include <vector>

#include "runtime/core/json_record.h"

// What a plot file holds.
namespace orvale::inline BV::inline Tessaryn::Data {

struct Command {
    // The key that selects the command's class.
    std::string kind;
    // Optional; lets a "wait" of the same process watch the command.
    std::string commandId;
    // Optional flags: the command runs only while `required` is set and `ignore` is not.
    std::string required;
    std::string ignore;
    // Seconds from the start of the process, not counting the time it is held.
    float time = 0;
    std::vector<std::string> args;

    ORVALE_JSON_FIELDS(kind, commandId, required, ignore, time, args);
};

struct Process {
    std::string processId;
    // Dispatched strictly in this order, whatever their times.
    std::vector<Command> commands;

    ORVALE_JSON_FIELDS(processId, commands);
};

struct Plot {
    std::string plotId;
    std::string firstProcessId;
    std::vector<Process> processes;

    ORVALE_JSON_FIELDS(plotId, firstProcessId, processes);
};

}  // namespace orvale::inline BV::inline Tessaryn::Data
