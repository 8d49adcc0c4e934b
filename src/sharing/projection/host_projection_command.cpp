#include "sharing/projection/host_projection_command.h"

#include "runtime/core/numbers.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

using Words = std::vector<std::string>;

bool ReadSend(const Words& words, HostProjectionCommand& command) {
    if (words.size() < 3) return false;
    if (words[1] != "true") {
        command.mode = ProjectionMode::Off;
    } else if (words[2] == "free") {
        command.mode = ProjectionMode::Free;
    } else {
        command.mode = ProjectionMode::Fixed;
        command.slot = words.size() > 3 ? ParseInt(words[3]) : std::nullopt;
        return command.slot.has_value();
    }
    return true;
}

bool ReadKind(const Words& words, HostProjectionCommand& command) {
    if (words.size() < 2) return false;
    command.kind = words[1];
    return true;
}

}  // namespace

std::optional<HostProjectionCommand> HostProjectionCommand::Parse(std::string_view text) {
    HostProjectionCommand command;
    for (const std::string& item : Split(text, ",")) {
        const Words words = Split(item, "/");
        if (words[0] == "send" && !ReadSend(words, command)) return std::nullopt;
        if (words[0] == "kind" && !ReadKind(words, command)) return std::nullopt;
    }
    return command;
}

}  // namespace orvale
