/*
 * Starts and stops a repeated picture and a call, changes room properties, and waits until a
 * picture or a voice arrives. The steps wrapped in OnController first make the driver's world
 * current and fail unless NetworkUtility reports a server; WaitVoice is listed without that
 * wrapper. A projection outlives its step as a node of its own, until the next Project finds and
 * destroys it.
 */
#include <algorithm>
#include <cstdlib>

#include "classroom/network_utility.h"
#include "classroom/room/custom_properties.h"
#include "platform/store/files.h"
#include "runtime/core/numbers.h"
#include "sharing/call/call_app_manager.h"
#include "sharing/pictures/picture_messages.h"
#include "tools/drive/steps.h"

// The trainer's halves of projection and calls, for which there is no screen, and what shows that they work. The words
// for projection, calls, emotes and gaze go with `send`.
namespace orvale {
namespace {

using Step = Result<> (*)(Driver&, const StepArguments&);

// Sends its picture again every second, as a live screen would, so that it also reaches those who come later.
class Projector : public Component {
public:
    explicit Projector(Bitmap picture) : picture(std::make_shared<Texture>(std::move(picture))) {}

private:
    void OnCreate() override { StartRoutine(Repeat()); }

    Routine Repeat() {
        while (true) {
            PictureMessages::Get().hostProjection->SendTexture(picture, AlphaChannel::Drop);
            co_await Seconds(1);
        }
    }

    TexturePtr picture;
};

// Taking the step as a template argument makes each wrapped step a plain function with the
// signature that StepKind::run needs.
template <Step step>
Result<> OnController(Driver& driver, const StepArguments& given) {
    // Comes before the check and the step, since both use static or global functions that are not
    // told which world is meant.
    driver.GetWorld().MakeCurrent();
    if (!NetworkUtility::IsServer()) return Fail("this step is for the controller only");
    return step(driver, given);
}

Result<> Project(Driver&, const StepArguments& given) {
    // Happens before the file is read, so the old projection ends even if the new picture cannot
    // be loaded, and the two do not send side by side.
    if (const Projector* running = Scenes().Find<Projector>()) running->GetNode().DestroyNow();
    if (given.words.empty()) return {};

    const Result<Bytes> file = ReadFile(given.Word(0));
    if (!file) return file.Failure();
    Result<Bitmap> picture = DecodeImage(*file, SplitAndCombine::kPictureLimits);
    if (!picture) return picture.Failure();
    Node& node = Node::Create("Projector");
    node.KeepAcrossScenes();
    node.Add<Projector>(std::move(*picture));
    return {};
}

Result<> SetRoomProperty(Driver&, const StepArguments& given) {
    using PhotonCustomPropertiesConst::KIND_ROOM;
    if (!RoomService().InRoom()) return Fail("the controller is in no room");
    // Counts the words because Word(1) is empty both for a TEXT left out and for `""`. Thus
    // `room-property k ""` enters an empty text, while `room-property k` erases k.
    if (given.words.size() > 1) {
        PhotonCustomPropertiesManager::Entry(KIND_ROOM, given.Word(0), given.Word(1));
    } else {
        PhotonCustomPropertiesManager::Erase(KIND_ROOM, given.Word(0));
    }
    return {};
}

Result<> WaitPicture(Driver& driver, const StepArguments& given) {
    const std::optional<int> width = ParseInt(given.Word(0));
    // The check against the usage accepts any word for WIDTH, so `wait-picture wide` is turned
    // down only here.
    if (!width) return Fail("{} is not a width", given.Word(0));
    const auto isThatWide = [&](const NetworkTextureBinary* binary) {
        // An entry without a texture is no match; testing for it first keeps Width from being
        // called on nothing.
        return binary->GetTexture() && binary->GetTexture()->Width() == width;
    };
    return driver.WaitUntil(
        fmt::format("a trainee's view {} pixels wide", *width),
        [&] { return std::ranges::any_of(PictureMessages::Get().networkTexture->GetBinaries(), isThatWide); },
        given.Limit(1));
}

Result<> JoinCall(Driver&, const StepArguments& given) {
    CallAppManager& calls = *CallAppManager::Instance();
    // Ends a former call before a new one is set up, and is all that `call` without a room does.
    calls.CleanupCallApp();
    if (given.words.empty()) return {};
    calls.RoomName = given.Word(0);
    calls.MuteSetupCallApp(Capture::On);
    return calls.App()->IsCallActive() ? Result<>() : Fail("the call could not be set up");
}

Result<> WaitVoice(Driver& driver, const StepArguments& given) {
    constexpr int kAudible = 1000;
    const Object listener;
    Ref<Call> listenedTo;
    bool heard = false;
    const auto listen = [&](std::span<const std::int16_t> samples) {
        // Taking each sample as an int lets the absolute value of -32768 fit. A sample of 1000 is
        // still too quiet and 1001 is enough; |= keeps a voice once heard from being forgotten in
        // a later silence.
        heard |= std::ranges::any_of(samples, [](int sample) { return std::abs(sample) > kAudible; });
    };
    // A call that is set up anew is another object.
    const auto hasHeard = [&] {
        const CustomCallApp* component = CallAppManager::Instance()->App();
        Call* call = component ? component->CurrentCall() : nullptr;
        // The condition is made to be asked repeatedly, so comparing with the call seen last
        // avoids another subscription at each check.
        if (call && listenedTo != call) call->heard.Subscribe(listener, listen);
        listenedTo = call;
        return heard;
    };
    return driver.WaitUntil("a voice (call.speaker must be \"tap\")", hasHeard, given.Limit(0));
}

}  // namespace

std::vector<StepKind> SharingSteps() {
    return {{"project [FILE]", OnController<Project>},
            {"room-property KEY [TEXT]", OnController<SetRoomProperty>},
            {"wait-picture WIDTH [SECONDS]", OnController<WaitPicture>},
            {"call [ROOM]", OnController<JoinCall>},
            {"wait-voice [SECONDS]", WaitVoice}};
}

}  // namespace orvale
