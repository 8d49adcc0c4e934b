#pragma once

namespace orvale {

// Later layers are drawn over earlier ones, whatever their distance. Only models hide each other by depth.
enum class DrawLayer { Sphere, MovieScreen, Models, WorldUi, FixedUi, Curtain, Dialogs, Pointer };

}  // namespace orvale
