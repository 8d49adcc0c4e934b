#pragma once

#include <filesystem>

#include "platform/device/off_screen_device.h"
#include "runtime/graphics/color.h"
#include "tests/support/test_world.h"

namespace orvale {

// Gives the current world a typeface, the off-screen device and a renderer.
OffScreenDevice& ProvideScreen();

// The current world's display as it is now, 1280 by 720.
Bitmap TakeScreenshot();
// As a PNG. A relative name goes into the folder that ORVALE_SCREENSHOTS names, and nowhere when that is not set, so
// a test may leave the call in.
void SaveScreenshot(const std::filesystem::path& name);

// From the top left of an Rgba8 picture.
Color PixelAt(const Bitmap& picture, int x, int y);
// Whether red, green and blue each differ by no more than the tolerance.
bool Resembles(Color a, Color b, float tolerance = 0.04f);

// A TestWorld that can be looked at. It has no camera until the test or its scene adds one.
class ScreenWorld : public TestWorld {
public:
    // At the origin, looking north; kept across scenes.
    Camera& AddCamera();

    OffScreenDevice& device = ProvideScreen();
};

}  // namespace orvale
