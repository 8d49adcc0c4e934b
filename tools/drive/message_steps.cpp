/*
 * Supplies two script steps for the controller's side: one sends a message to every trainee, the
 * other waits until the driver's inbox holds a matching one. Both get their code from
 * CodeOnController, which refuses to work on any other side.
 */
#include <utility>

#include "classroom/messages/messanger_controller.h"
#include "classroom/network_utility.h"
#include "runtime/core/numbers.h"
#include "tools/drive/steps.h"

// These two steps stand in for a trainer's front end.
namespace orvale {
namespace {

Result<MsgType> CodeOnController(Driver& driver, const std::string& word) {
    driver.GetWorld().MakeCurrent();
    if (!NetworkUtility::IsServer()) return Fail("this step is for the controller only");
    const std::optional<int> code = ParseInt(word);
    // A code must fit in eight bits: 255 passes, while 256 and -1 are refused before the cast.
    if (!code || !std::in_range<std::uint8_t>(*code)) return Fail("{} is not a message code", word);
    return static_cast<MsgType>(*code);
}

Result<> Send(Driver& driver, const StepArguments& given) {
    const Result<MsgType> code = CodeOnController(driver, given.Word(0));
    if (!code) return code.Failure();
    BaseMessanger* message = Messages().FindServerMessage(*code);
    if (!message) return Fail("the host has no message of code {}", given.Word(0));
    // The first refusal ends the step, though trainees earlier in the list have been sent the text
    // by then. Without trainees it succeeds and sends nothing.
    for (const int trainee : NetworkUtility::TraineeIds()) {
        if (!message->SendText(trainee, given.Word(1))) return Fail("message {} cannot carry that text", given.Word(0));
    }
    return {};
}

Result<> WaitMessage(Driver& driver, const StepArguments& given) {
    const Result<MsgType> code = CodeOnController(driver, given.Word(0));
    if (!code) return code.Failure();
    const std::string piece = given.Word(1);
    // Finding the message removes it from the inbox, so the success is remembered here.
    bool arrived = false;
    return driver.WaitUntil(
        fmt::format("a message of code {} with \"{}\"", given.Word(0), piece),
        [&] { return arrived = arrived || driver.Inbox().TakeThrough(*code, piece); }, given.Limit(2));
}

}  // namespace

std::vector<StepKind> MessageSteps() {
    return {{"send CODE [TEXT]", Send}, {"wait-message CODE TEXT [SECONDS]", WaitMessage}};
}

}  // namespace orvale
