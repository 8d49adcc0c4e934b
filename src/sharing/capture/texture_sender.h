#pragma once

#include "runtime/scene/singleton.h"
#include "sharing/capture/render_camera_caputer.h"

namespace orvale::inline Brookvane::inline Orvale::inline VR {

// Sends the trainee's view to the trainer during group training. It outlives scenes and finds the camera of each; it
// has to exist before the connection starts.
class TextureSender : public Singleton<TextureSender> {
public:
    // A headset's pictures are nine sixteenths of these heights.
    int thumbnailWidth = 128;
    int thumbnailHeight = 128;
    int zoomWidth = 512;
    int zoomHeight = 512;
    int thumbnailQuality = 45;
    int ZoomQuality = 60;

    // The period of the slow mode, and the wait after connecting or a change of zoom. At the start, half a second or
    // less becomes one.
    float sendTimerSec = 1;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnStep() override;

    template <class Connection>
    void Follow(Connection& connection);
    void UpdateSendCheckInterval();
    void Send();
    void SetCapture();
    void UpdateTextureSize();

    bool connected = false;
    float countSendTimerSec = 0;
    Ref<RenderCameraCaputer> capture;
};

}  // namespace orvale::inline Brookvane::inline Orvale::inline VR
