/*
 * Gathers script text, given whole or read from standard input, and queues a step for each
 * complete line, which Next hands out in order. Call Receive before asking Ended: a whole script
 * has no queued steps until then and would seem finished.
 */
#include "tools/drive/script_input.h"

#include <poll.h>
#include <unistd.h>

#include <array>

namespace orvale {

Result<> ScriptInput::Receive() {
    ReadStandardInput();
    // Without this, a last line that lacks a line break would stay in unread.
    if (!open && !unread.empty()) unread += '\n';
    for (std::size_t end = 0; (end = unread.find('\n')) != unread.npos; unread.erase(0, end + 1)) {
        Result<Step> step = ParseStep(std::string_view(unread).substr(0, end), ++linesRead);
        if (!step) return step.Failure();
        steps.push_back(std::move(*step));
    }
    return {};
}

std::optional<Step> ScriptInput::Next() {
    if (steps.empty()) return std::nullopt;
    Step step = std::move(steps.front());
    steps.pop_front();
    return step;
}

void ScriptInput::ReadStandardInput() {
    std::array<char, 4096> buffer;
    for (pollfd input{STDIN_FILENO, POLLIN}; open && poll(&input, 1, 0) > 0;) {
        const ssize_t count = read(STDIN_FILENO, buffer.data(), buffer.size());
        // Zero is the end of the input and a negative count a failed read; either one closes it.
        open = count > 0;
        if (open) unread.append(buffer.data(), count);
    }
}

}  // namespace orvale
