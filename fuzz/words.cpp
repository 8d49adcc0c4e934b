// The trainer's words, as the trainee's executor receives them: one a line, "ENTRY TEXT", where ENTRY names the
// executor's entry point. A few frames run after each.
#include <cstdint>
#include <functional>
#include <map>

#include "classroom/executor/client_messanger_function.h"
#include "fuzz/trainee.h"

namespace orvale {
namespace {

using Entry = std::function<void(ClientMessangerFunction&, const std::string&)>;

const std::map<std::string, Entry, std::less<>>& Entries() {
    using Executor = ClientMessangerFunction;
    static const std::map<std::string, Entry, std::less<>> entries = {
        {"contents", [](Executor&, const std::string& text) { Executor::ContentsDataFromControl(1, text); }},
        {"communication",
         [](Executor& executor, const std::string& text) { executor.CommunicationResponseReceive(text); }},
        {"gaze", [](Executor& executor, const std::string& text) { executor.RegardPositionDisplayReceive(text); }},
        {"direction", [](Executor& executor, const std::string& text) { executor.GazeDirectionSwitch(text); }},
        {"show", [](Executor&, const std::string& text) { Executor::GazeDirectionShow(text); }},
        {"stop", [](Executor& executor, const std::string& text) { executor.RegardPositionStopDisplayReceive(text); }},
        {"control", [](Executor&, const std::string& text) { Executor::ContorolTypeReceove(text); }},
        {"download", [](Executor& executor, const std::string& text) { executor.Pre_DownloadSelectStart(text); }},
        {"select",
         [](Executor& executor, const std::string& text) { executor.PreDonwloadStart_SelectScenarios(text); }},
        {"delete", [](Executor&, const std::string& text) { Executor::PreDonwloadDelete_SelectScenarios(text); }},
        {"cancel", [](Executor&, const std::string&) { Executor::PreDownloadCancel(); }},
        {"emote", [](Executor&, const std::string& text) { Executor::EmoteSend(text); }},
    };
    return entries;
}

}  // namespace
}  // namespace orvale

// Started here, so that what the libraries keep from their start-up is not taken for a leak of the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvale::Trainee(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvale;
    TestApplication& trainee = Trainee();
    for (const std::string& line : Split({reinterpret_cast<const char*>(data), size}, "\n")) {
        const std::size_t blank = line.find(' ');
        const auto entry = Entries().find(std::string_view(line).substr(0, blank));
        if (entry == Entries().end()) continue;
        entry->second(*ClientMessangerFunction::Instance(), blank == std::string::npos ? "" : line.substr(blank + 1));
        RunFrames(trainee, 2);
    }
    RunFrames(trainee, 2);
    return 0;
}
