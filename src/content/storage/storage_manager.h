#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/scene/singleton.h"

namespace orvale {

// A storage that the application may write to.
struct StorageData {
    enum class StorageTypes { Unknown, Local, SD };

    std::string name;
    std::filesystem::path path;
    bool isRemovable = false;
    // The built-in storage.
    bool isEmulated = false;
    std::string isMounted;
    StorageTypes storageType = StorageTypes::Unknown;
};

// Finds the storages, remembers the user's choice among them, and so decides where the folder tree of PathCaller lies.
// It begins the text log.
class StorageManager : public Singleton<StorageManager> {
public:
    // A card is mounted while its folder exists.
    StorageManager(std::filesystem::path internal, std::vector<std::filesystem::path> cards)
        : internal(std::move(internal)), cards(std::move(cards)) {}

    // Rescans into `storageDatas`.
    void GetPath();
    // Restores the stored choice or, when that storage is gone, chooses the built-in one.
    void CheckSaveData();
    // Makes it the stored choice, and moves the folder tree there.
    void Choose(StorageData storage);

    // The QD edition outside free mode keeps everything on the built-in storage, whatever was chosen.
    const StorageData& GetActiveStorage() const;
    const StorageData& GetEmulatedStorage() const { return storageDatas.front(); }

    bool useEmulatedStorage() const { return activeStorageData.isEmulated; }

    // The built-in storage, then the mounted cards.
    std::vector<StorageData> storageDatas;
    StorageData activeStorageData;

private:
    void OnCreate() override;
    void OnApplicationFocus(bool focused) override;
    // Makes it the choice in the store without saving the store.
    void Remember(StorageData storage);

    std::filesystem::path internal;
    std::vector<std::filesystem::path> cards;
};

}  // namespace orvale
