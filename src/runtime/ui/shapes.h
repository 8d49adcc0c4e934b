#pragma once

#include "runtime/graphics/sprite.h"

// White shapes drawn in code, as distance fields, so that they take any colour and stay sharp at any size.
namespace orvale {

enum class Icon {
    Backspace,
    Camera,
    Check,
    Close,
    Cloud,
    Disc,
    Down,
    Download,
    Exit,
    Gear,
    Goggles,
    Group,
    Hand,
    Left,
    Menu,
    Microphone,
    MicrophoneOff,
    Pause,
    Person,
    Play,
    Recentre,
    Refresh,
    Right,
    Ring,
    Signal,
    Speech,
    Stop,
    Trash,
    Up,
    Warning
};

SpritePtr IconSprite(Icon icon);

// For nine-slicing: its border is the corners' radius.
SpritePtr RoundedRectangleSprite();

// The calm sky behind the menus, for an inside-out sphere.
TexturePtr BackdropTexture();

}  // namespace orvale
