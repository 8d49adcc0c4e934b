#pragma once

#include <glm/glm.hpp>

#include <filesystem>
#include <string>

#include "content/records/resource_list.h"

// Makes the entries of a resource list out of a scenario's files. The application itself only reads lists.
namespace orvale {

JsonPlot DescribePlot(const std::filesystem::path& file);
// The sprite is the whole picture around its centre, and "Sliced" when it has a border.
JsonSprite DescribeSprite(const std::filesystem::path& file, glm::ivec2 size, SpriteSetting::Border border = {});
JsonTexture DescribeTexture(const std::filesystem::path& file, glm::ivec2 size);
// Plots play it by the file's name without its extension; so also the movie, which streams from the bucket.
JsonSound DescribeSound(const std::filesystem::path& file);
JsonMovie DescribeMovie(const std::filesystem::path& file);

// Adds the name when the local time sorts before the downloaded one. They are compared as texts, not as times.
void GetDownloadTarget(std::vector<std::string>& downloadList, std::string_view localLastWrite,
                       std::string_view downloadLastWrite, std::string downloadName);
// The list without the entries whose files the scenario's folder lacks.
JsonResource CheckResource(JsonResource resource, const std::filesystem::path& scenarioFolder);

}  // namespace orvale
