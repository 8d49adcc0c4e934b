#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "classroom/console/command_controller.h"
#include "classroom/console/video_view_controller.h"
#include "classroom/neighbours.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {

// The heart of the operator console. While it is shown it hosts the LAN classroom, keeps the views fed with the
// headsets' pictures, and sends the buttons' commands to the headsets that are selected.
class SceneController : public Component {
public:
    // NoAccount: it waits for a classroom key, and admits nobody meanwhile.
    enum class Hosting { NotYet, NoAccount, Running, Stopped };

    SceneController(VideoViewController& video, CommandController& command) : video(video), command(command) {}

    // It runs by itself a second after the controller is shown. A failed start is not tried again. Without a
    // classroom key it hosts nothing.
    void ConnectNetwork();
    void DisconnectNetwork();
    // At once, under the classroom key as it is now.
    void HostAgain();
    Hosting GetHosting() const { return hosting; }
    static void ApplicationQuit();

    void Command_ExecuteCommand(MsgType msgType) const;
    void Command_ExecuteSceneCommand(MsgType msgType, int index) const;
    // Tells the headset of that cell that it is enlarged, and the selected ones and the last enlarged that they are
    // not.
    void SendZoomTargetController(int index);
    // The connection ids of the selected headsets, ascending.
    std::vector<int> GetTargetConnectionIndexes() const;

    // Where the pictures come from.
    std::function<TexturePtr(int connectionId)> newestPicture = neighbours::NewestPicture;

private:
    void OnCreate() override;
    void OnShown() override { connectSoon = StartRoutine(ConnectAfterWait()); }
    void OnHidden(HideReason) override;
    void OnStep() override;

    Routine ConnectAfterWait();
    void OnStopServer();
    void Show(std::vector<int> ids, std::span<const HeadsetView> views);
    std::optional<int> ConnectionOfCell(int index) const;

    Ref<VideoViewController> video;
    Ref<CommandController> command;
    Hosting hosting = Hosting::NotYet;
    Routine connectSoon;
    // Of the cells, in their order.
    std::vector<int> connectionIds;
    std::optional<int> zoomedConnectionId;
};

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
