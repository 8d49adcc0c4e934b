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

// Fetches the signed-in account's theme into memory. After a failure each routine asks the user and tries again; a list
// that fails alike three rounds running gives way to the application's own pictures, and a picture that the server
// refuses round after round is left out, so that the sign-in always goes on.
namespace TextureLoader {

// Empty once the list has been given up.
RoutineOf<std::vector<FileData>> GetUrlList();
// Into TextureRef. Only addresses that end in ".png" or ".jpg" count.
Routine LoadAll(std::vector<FileData> fileDataList);
// Applies the theme to every item that has an ImageChanger or a MaterialChanger, shown or not.
void AllImageSet();

}  // namespace TextureLoader
}  // namespace orvale
