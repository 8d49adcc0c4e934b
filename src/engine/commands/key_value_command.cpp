/*
 * Turns the flat words of a plot command into named arguments and hands them to OnInitialize.
 */
#include "engine/commands/key_value_command.h"

#include "platform/text/letter_case.h"

namespace orvale::inline BV::inline Tessaryn {

void KeyValueCommand::Initialize() {
    const std::vector<std::string>& words = Args();
    if (words.empty()) return;
    Arguments args;
    // Stops before an unpaired last word: of three words, only the first two form a pair. A single
    // word therefore still reaches OnInitialize, with empty arguments.
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        if (IsLowerKey(words[i])) {
            args.Set(ToLower(words[i]), ToLower(words[i + 1]));
        } else {
            args.Set(words[i], words[i + 1]);
        }
    }
    OnInitialize(args);
}

}  // namespace orvale::inline BV::inline Tessaryn
