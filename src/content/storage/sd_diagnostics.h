#pragma once

#include <filesystem>

#include "runtime/scene/routine.h"

// Trial copies from the top of the card into the download folder, for finding out whether a device can read its card.
namespace orvale::SDResourceManager {

// Copies "na_correct_01.mp3", and writes both paths and the error, if any, to the text log.
Routine CopyPasteResource();
// Copies "File.xxx" and the files of every kind folder.
Routine Test();
// Whether the working folder holds one named "sd path".
bool CheckSD();
// Waits a frame, then copies one file over another.
Routine CopyTest(std::filesystem::path copyPath, std::filesystem::path pastePath);

}  // namespace orvale::SDResourceManager
