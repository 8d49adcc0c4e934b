#include "tests/support/screen.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/image/image_codec.h"
#include "platform/text/system_typeface.h"
#include "tests/support/required.h"

namespace orvale {

OffScreenDevice& ProvideScreen() {
    World::Current().Adopt(Required(OpenSystemTypeface()));
    Device::Install(Required(OffScreenDevice::Open()));
    return static_cast<OffScreenDevice&>(Service<Device>());
}

Bitmap TakeScreenshot() {
    return Service<Renderer>().Screenshot(OffScreenDevice::kSize);
}

void SaveScreenshot(const std::filesystem::path& name) {
    const char* folder = std::getenv("ORVALE_SCREENSHOTS");
    if (name.is_relative() && !folder) return;
    const std::filesystem::path path = name.is_relative() ? folder / name : name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << AsText(Required(EncodePng(TakeScreenshot())));
}

Color PixelAt(const Bitmap& picture, int x, int y) {
    const std::uint8_t* pixel = picture.At(x, y);
    return {pixel[0] / 255.f, pixel[1] / 255.f, pixel[2] / 255.f, pixel[3] / 255.f};
}

bool Resembles(Color a, Color b, float tolerance) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= tolerance;
}

Camera& ScreenWorld::AddCamera() {
    Node& node = Node::Create("Main Camera");
    node.KeepAcrossScenes();
    return node.Add<Camera>();
}

}  // namespace orvale
