#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/graphics/texture.h"
#include "tests/support/temporary_folder.h"

namespace orvale {

// Tiny clips with silent sound, 25 frames a second, whose every picture tells its time and its camera.
namespace clips {

enum class Container { Mp4, HlsTs, HlsFmp4 };

// HLS segments last a second, lie beside `file`, and are named after it: a.m3u8 has a0.ts, a1.ts, ... or a0.m4s, ...
// `seconds` is at most 4.
void Make(const std::filesystem::path& file, Container container, double seconds, int camera = 0);
// A master playlist whose variants are cameras 0 and 1, in the playlists cam0.m3u8 and cam1.m3u8 beside it.
void MakeTwoCameras(const std::filesystem::path& master, double seconds);
void RunFfmpeg(const std::string& arguments);

// Of the picture in the texture, in milliseconds; -1 without one.
int TimeShown(const Texture& texture);
int CameraShown(const Texture& texture);

}  // namespace clips

// Serves a temporary folder on a free loopback port.
class MovieServer {
public:
    MovieServer();
    ~MovieServer();

    std::string Url(const std::string& path = {}) const;
    // Requests for this path get no answer.
    void Stall(const std::string& path);
    // The answer for this path breaks off half-way.
    void Cut(const std::string& path);
    bool WasAskedFor(const std::string& piece) const;

    const TemporaryFolder folder;

private:
    struct Service;
    std::unique_ptr<Service> service;
};

}  // namespace orvale
