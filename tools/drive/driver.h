#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/device/off_screen_device.h"
#include "tools/drive/click_target.h"
#include "tools/drive/message_inbox.h"

namespace orvale {

// Steers a world on the off-screen device as a person would. Every call makes that world the current one.
class Driver {
public:
    // Real time.
    using Limit = std::chrono::duration<double>;
    static constexpr Limit kDefaultLimit{30};
    enum class Controller { Connected, Away };

    // `betweenFrames` paces the frames; when it returns false, whatever is being waited for fails.
    Driver(World& world, std::function<bool()> betweenFrames);

    Result<> WaitScene(const std::string& name, Limit limit = kDefaultLimit);
    Result<> WaitText(const std::string& piece, Limit limit = kDefaultLimit);
    // Waits for the target, turns to it and clicks it: with the mouse, or in a headset with the trigger. Goggles have
    // only the gaze. See FindClickTargets.
    Result<> Click(const std::string& target, Limit limit = kDefaultLimit);
    // The same with two quick presses of the mouse's button; a trigger and a gaze click once.
    Result<> DoubleClick(const std::string& target, Limit limit = kDefaultLimit);
    // The same, at that fraction of the target's width from its left; for a slider.
    Result<> ClickAlong(const std::string& target, float fraction, Limit limit = kDefaultLimit);
    // Until something near the middle of the view has about that colour, as "RRGGBB"; for what a movie shows.
    Result<> WaitColor(const std::string& hex, Limit limit = kDefaultLimit);
    // The same, but rests the gaze on it until the dwell has clicked it.
    Result<> Gaze(const std::string& target, Limit limit = kDefaultLimit);
    // The right hand's, in a headset.
    Result<> SetController(Controller state);
    Result<> Type(const std::string& field, const std::string& text, Limit limit = kDefaultLimit);
    Result<> Look(float yaw, float pitch);
    // In the application's time.
    Result<> Run(double seconds);
    std::vector<std::string> Texts();
    Result<> Screenshot(const std::filesystem::path& file);

    // Runs frames until the condition holds. The failure says that `what` did not come.
    Result<> WaitUntil(std::string_view what, const std::function<bool()>& condition, Limit limit = kDefaultLimit);
    // False, without a frame, once the application has quit or the driver is told to stop.
    bool RunFrame();

    World& GetWorld();
    OffScreenDevice& GetDevice();
    MessageInbox& Inbox() { return inbox; }

private:
    enum class Means { Pointer, Dwell };

    Result<> Choose(const std::string& target, Means means, Limit limit, std::optional<float> fraction = std::nullopt);
    Result<> TryChoose(const std::vector<ClickTarget>& candidates, Means means);
    Result<> ClickWithMouse(const ClickTarget& target);
    Result<> ClickWithTrigger(const ClickTarget& target);
    Result<> Dwell(const ClickTarget& target);
    void AwaitRig();
    void Face(Quat rotation);
    void TurnTo(const ClickTarget& target);
    void LookAtTheFloor();
    void GlanceOffItem();
    void MoveMouse(std::optional<Vec2> pixel);
    void SetMouseButton(bool down);

    World& world;
    std::function<bool()> betweenFrames;
    // From a click until the script turns the head on purpose.
    bool avoidsDwell = false;
    // Of the mouse's button, in one click.
    int presses = 1;
    MessageInbox inbox{world};
};

}  // namespace orvale
