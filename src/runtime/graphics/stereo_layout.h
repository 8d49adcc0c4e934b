#pragma once

namespace orvale {

enum class Eye { Left, Right };

// How the two eyes share a picture. The left eye's half is the top or the left one.
enum class StereoLayout { Mono = 0, TopBottom = 1, LeftRight = 2 };

}  // namespace orvale
