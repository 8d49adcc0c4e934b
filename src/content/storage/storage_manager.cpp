/*
 * Scans for storages, settles which one is active and mirrors that choice in the key-value store.
 * On creation the scan comes first, because CheckSaveData looks for the stored path among the
 * storages found. A new choice is put in `activeStorageData` before PathCaller is told, since
 * PathCaller reads it back through GetActiveStorage.
 */
#include "content/storage/storage_manager.h"

#include <algorithm>

#include "content/logs/text_log_manager.h"
#include "content/neighbours.h"
#include "content/storage/path_caller.h"
#include "engine/scenes/scene_names.h"
#include "engine/settings/settings.h"
#include "platform/store/files.h"
#include "platform/store/key_value_store.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

constexpr const char* kPathKey = "tsrk_storage_path";
constexpr const char* kMounted = "mounted";

const char* TextOf(bool flag) {
    return flag ? "True" : "False";
}

}  // namespace

void StorageManager::OnCreate() {
    GetNode().KeepAcrossScenes();
    GetPath();
    CheckSaveData();
    TextLogManager::Initialize();
}

void StorageManager::OnApplicationFocus(bool focused) {
    Log::Debug("SettingPanel : OnApplicationFocus / {}", TextOf(focused));
    if (focused && Scenes().ActiveName() == SceneNames::kInput) neighbours::RefreshStorageChoices();
}

void StorageManager::GetPath() {
    using enum StorageData::StorageTypes;
    // The list starts anew with the built-in storage in front, where GetEmulatedStorage expects
    // it. References into the list should not be kept across a rescan.
    storageDatas = {
        {.name = "端末内", .path = internal, .isEmulated = true, .isMounted = kMounted, .storageType = Local}};
    for (const std::filesystem::path& card : cards) {
        const bool mounted = FolderExists(card);
        Log::Debug("{} : {}", card.string(), mounted ? kMounted : "removed");
        if (!mounted) continue;
        // The number is the size of the list before the card is added, so the first mounted card
        // is "SD-1". Absent cards use up no number: if the first of two is missing, the second
        // becomes "SD-1".
        storageDatas.push_back({.name = fmt::format("SD-{}", storageDatas.size()),
                                .path = card,
                                .isRemovable = true,
                                .isMounted = kMounted,
                                .storageType = SD});
    }
}

void StorageManager::CheckSaveData() {
    const std::filesystem::path stored = Service<KeyValueStore>().GetString(kPathKey);
    const auto chosen = std::ranges::find(storageDatas, stored, &StorageData::path);
    // The match is by path, so a card that is no longer mounted leads here as well as a path that
    // was never stored.
    if (chosen == storageDatas.end()) return Remember(GetEmulatedStorage());
    activeStorageData = *chosen;
}

// A deliberate choice is saved at once, unlike the fall-back in CheckSaveData.
void StorageManager::Choose(StorageData storage) {
    Remember(std::move(storage));
    Service<KeyValueStore>().Save();
}

// Leaves the saving to the next save or the end of the run: a fall-back, which the start-up of a first run makes, must
// not wait for the disk, and a run that breaks off before saving comes to the same choice at its next start.
void StorageManager::Remember(StorageData storage) {
    activeStorageData = std::move(storage);
    PathCaller::UpdatePath();

    KeyValueStore& store = Service<KeyValueStore>();
    store.SetString(kPathKey, activeStorageData.path);
    store.SetString("tsrk_storage_removable", TextOf(activeStorageData.isRemovable));
    store.SetString("tsrk_storage_emulated", TextOf(activeStorageData.isEmulated));
    store.SetString("tsrk_storage_mounted", activeStorageData.isMounted);
}

const StorageData& StorageManager::GetActiveStorage() const {
    const Settings& settings = Settings::Get();
    // The setting overrides the choice without erasing it: `activeStorageData` and the store keep
    // the card. With both isQD and FreeMode set, a chosen card is used.
    return (settings.isQD && !settings.FreeMode) || useEmulatedStorage() ? GetEmulatedStorage() : activeStorageData;
}

}  // namespace orvale
