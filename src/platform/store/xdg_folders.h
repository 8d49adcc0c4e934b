#pragma once

#include <filesystem>

// Orvale's own folder below each XDG base directory. None of them is created here.
namespace orvale {

std::filesystem::path ConfigFolder();
std::filesystem::path DataFolder();
std::filesystem::path StateFolder();
std::filesystem::path CacheFolder();

}  // namespace orvale
