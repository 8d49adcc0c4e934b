#pragma once

#include <string>
#include <vector>

#include "runtime/core/json_record.h"
#include "runtime/scene/routine.h"

namespace orvale {

struct FileData {
    // With its extension.
    std::string name;
    std::string url;

    ORVALE_JSON_FIELDS(name, url);
};

struct FileListData {
    int count = 0;
    std::vector<FileData> list;

    ORVALE_JSON_FIELDS(count, list);
};

// Fetches the signed-in account's theme into memory. After a failure each routine asks the user and tries again, so it
// ends only with success; a picture that the server refuses round after round is left out in the end.
namespace TextureLoader {

RoutineOf<std::vector<FileData>> GetUrlList();
// Into TextureRef. Only addresses that end in ".png" or ".jpg" count.
Routine LoadAll(std::vector<FileData> fileDataList);
// Applies the theme to every item that has an ImageChanger or a MaterialChanger, shown or not.
void AllImageSet();

}  // namespace TextureLoader
}  // namespace orvale
