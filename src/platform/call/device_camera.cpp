#include "platform/call/device_camera.h"

#include <gst/video/video.h>

#include <atomic>

#include "platform/call/live_pipeline.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

void FreeDevices(GList* devices) {
    g_list_free_full(devices, gst_object_unref);
}

std::vector<CameraDevice> FindCameras() {
    if (!gst::Initialise()) return {};
    const gst::Owned<GstDeviceProvider> provider(gst_device_provider_factory_get_by_name("v4l2deviceprovider"));
    if (!provider) return {};

    std::vector<CameraDevice> cameras;
    const CHandle<GList, FreeDevices> devices(gst_device_provider_get_devices(provider.get()));
    for (const GList* entry = devices.get(); entry; entry = entry->next) {
        GstDevice* device = GST_DEVICE(entry->data);
        if (!gst_device_has_classes(device, "Video/Source")) continue;
        const gst::Structure properties(gst_device_get_properties(device));
        if (const char* path = gst_structure_get_string(properties.get(), "device.path")) {
            cameras.push_back({.name = gst::String(gst_device_get_display_name(device)).get(), .path = path});
        }
    }
    return cameras;
}

// RGBA rows from videoconvert are never padded.
std::shared_ptr<const Bitmap> BitmapOf(GstSample& sample) {
    GstVideoInfo info;
    if (!gst_video_info_from_caps(&info, gst_sample_get_caps(&sample))) return nullptr;
    auto bitmap = std::make_shared<Bitmap>(Bitmap::Blank(info.width, info.height));
    gst_buffer_extract(gst_sample_get_buffer(&sample), 0, bitmap->pixels.data(), bitmap->pixels.size());
    return bitmap;
}

void ReportFailure(const Error& error) {
    Log::Info("No picture from the camera: {}", error.message);
}

}  // namespace

void ListCameras(const MediaThread& thread, const Object& owner, std::function<void(std::vector<CameraDevice>)> done) {
    thread.Work().Post([main = thread.Main(), owner = Ref(owner), done = std::move(done)]() mutable {
        main.Post([owner, done = std::move(done), cameras = FindCameras()] {
            if (owner) done(cameras);
        });
    });
}

class DeviceCamera::Feed {
public:
    Feed(MainQueue mainQueue, MainQueue work, Ref<DeviceCamera> owner, const CameraDevice& device)
        : main(std::move(mainQueue)), camera(std::move(owner)) {
        if (const Result<> started = Start(std::move(work), device); !started) ReportFailure(started.Failure());
    }

private:
    Result<> Start(MainQueue work, const CameraDevice& device) {
        if (Result<> ready = gst::Initialise(); !ready) return ready;
        const std::string description =
            device.source + " name=camera ! decodebin ! videoconvert ! video/x-raw,format=RGBA ! appsink name=frames";
        auto parsed = LivePipeline::Parse(PipelineContext::StartingNow(std::move(work)), description, ReportFailure);
        if (!parsed) return parsed.Failure();
        pipeline = *std::move(parsed);
        if (!device.path.empty()) g_object_set(pipeline->Find("camera").get(), "device", device.path.c_str(), nullptr);
        pipeline->OnSample("frames", [this](GstSample& frame) { Deliver(frame); });
        return pipeline->Play();
    }

    // Frames are skipped while one is on its way, so a stalled main loop does not pile them up.
    void Deliver(GstSample& frame) {
        if (underWay->exchange(true)) return;
        main.Post([camera = camera, underWay = underWay, bitmap = BitmapOf(frame)] {
            *underWay = false;
            if (camera && bitmap) camera->picture->Set(bitmap);
        });
    }

    MainQueue main;
    Ref<DeviceCamera> camera;
    std::shared_ptr<std::atomic<bool>> underWay = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<LivePipeline> pipeline;
};

DeviceCamera::DeviceCamera(const MediaThread& thread, CameraDevice device)
    : feed(thread, thread.Main(), thread.Work(), Ref(this), std::move(device)) {}

DeviceCamera::~DeviceCamera() = default;

}  // namespace orvale
