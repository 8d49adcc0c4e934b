/*
 * Turns script text into checked steps and runs them. ParseStep cleans a line, splits it into
 * words, finds the kind whose usage starts with the same name and checks the words against it, so
 * that a misspelt line fails before it runs. Step::Run later hands the stored arguments to that
 * kind's function.
 */
#include "tools/drive/script.h"

#include <algorithm>

#include "runtime/core/numbers.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

Result<std::vector<std::string>> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!quoted && (line[i] == ' ' || line[i] == '\t')) {
            inWord = false;
            continue;
        }
        // `a#b` stays one word, since # counts only where a word would begin. A quote has already
        // begun one, so `"#1"` is kept too.
        if (!inWord && line[i] == '#') break;
        // Opens the word before the quote is looked at, so `""` gives an empty word rather than
        // none.
        if (!std::exchange(inWord, true)) words.emplace_back();
        if (line[i] == '"') {
            quoted = !quoted;
            continue;
        }
        // Skips the backslash and takes the next character as it is, so an escaped quote does not
        // end the quoting.
        if (quoted && (line.substr(i, 2) == R"(\")" || line.substr(i, 2) == R"(\\)")) ++i;
        words.back() += line[i];
    }
    if (quoted) return Fail("a quote is not closed");
    return words;
}

// What is typed may be a password.
std::string_view WithoutTypedText(std::string_view line) {
    constexpr std::string_view kBlanks = " \t";
    const std::size_t nameEnd = line.find_first_of(kBlanks);
    const std::string_view name = line.substr(0, nameEnd);
    if (name == "gaze-keys") return name;
    // `type Name secret` is cut at the blank after the field, which leaves `type Name`.
    return name == "type" ? line.substr(0, line.find_first_of(kBlanks, line.find_first_not_of(kBlanks, nameEnd)))
                          : line;
}

bool Suits(std::string_view parameter, const std::string& word) {
    // Searches within the parameter because SECONDS also occurs in brackets. The -1 makes a word
    // that is no number fail just as a negative one does.
    if (Contains(parameter, "SECONDS")) return ParseDouble(word).value_or(-1) >= 0;
    if (parameter == "YAW" || parameter == "PITCH" || parameter == "FRACTION") return ParseFloat(word).has_value();
    return parameter != "CODE" || ParseInt(word);
}

// Both begin with the step's name.
bool Fits(const std::vector<std::string>& words, const std::vector<std::string>& usage) {
    if (words.size() > usage.size()) return false;
    for (std::size_t i = 1; i < usage.size(); ++i) {
        // `wait-text OK` fits `wait-text TEXT [SECONDS]` because the missing word is optional;
        // `wait-text` alone fails at TEXT.
        if (i < words.size() ? !Suits(usage[i], words[i]) : !usage[i].starts_with('[')) return false;
    }
    return true;
}

}  // namespace

Result<> Step::Run(Driver& driver) const {
    Result<> outcome = kind ? kind->run(driver, arguments) : Result<>();
    if (outcome) return outcome;
    return Fail("{}: {}\nShown texts:\n{}", place, outcome.Failure().message, Join(driver.Texts(), "\n"));
}

Result<Step> ParseStep(std::string_view line, int number) {
    line = Trim(WithoutByteOrderMark(line));
    Step step{fmt::format("line {}: {}", number, WithoutTypedText(line))};
    const Result<std::vector<std::string>> words = SplitWords(line);
    if (!words) return Fail("{}: {}", step.place, words.Failure().message);
    // A blank line or a comment gives a step without a kind, which Run counts as a success.
    if (words->empty()) return step;

    for (const StepKind& kind : AllSteps()) {
        const std::vector<std::string> usage = Split(kind.usage, " ");
        if (usage.front() != words->front()) continue;
        if (!Fits(*words, usage)) return Fail("{}: expected {}", step.place, kind.usage);
        step.kind = kind;
        step.arguments.words.assign(words->begin() + 1, words->end());
        return step;
    }
    return Fail("{}: unknown step", step.place);
}

Result<std::vector<Step>> ParseScript(std::string_view text) {
    std::vector<Step> steps;
    for (const std::string& line : Split(text, "\n")) {
        // Lines without a step are stored too, so the number of steps so far plus one is the
        // line's number.
        Result<Step> step = ParseStep(line, static_cast<int>(steps.size()) + 1);
        if (!step) return step.Failure();
        steps.push_back(std::move(*step));
    }
    return steps;
}

}  // namespace orvale
