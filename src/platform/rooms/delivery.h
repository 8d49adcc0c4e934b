#pragma once

namespace orvale {

// Both keep one sender's order. An unreliable message is dropped when its receiver is behind.
enum class Delivery { Reliable, Unreliable };

}  // namespace orvale
