/*
 * Rebuilds its rows from the storage manager on each check, so no copy of the data is kept here. A
 * click leads by index to the choice, which is stored first; then the rows and title are redrawn,
 * and the listeners are told last.
 */
#include "frontend/widgets/storage_chooser.h"

#include <algorithm>

#include "frontend/widgets/menu_widgets.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

constexpr float kTitleHeight = 56;
constexpr float kTallestRow = 120;

}  // namespace

void StorageChooser::OnCreate() {
    Node& node = GetNode();
    Column column({{}, node.Size()});
    storageSelectorTitle = AddLabel(node, "storageSelectorTitle", column.Next(kTitleHeight), "", TextRole::Heading,
                                    TextAnchor::MiddleLeft);
    storages = AddBox(node, "storages", column.Next(node.Size().y - kTitleHeight - Theme::kGap));
}

void StorageChooser::CheckStorage() {
    for (Node* old : storages->Children()) {
        Log::Debug("{}", old->Name());
        old->SetActive(false);
        old->Destroy();
    }
    StorageManager& manager = *StorageManager::Instance();
    manager.GetPath();
    manager.CheckSaveData();

    const std::size_t count = manager.storageDatas.size();
    // Five rows in 380 with gaps of 20 are 60 high each; two would be 180 and are held to 120.
    // With no storages the division gives infinity, the limit wins and no row is made.
    const float rowHeight = std::min(kTallestRow, (storages->Size().y + Theme::kGap) / count - Theme::kGap);
    Column rows({{}, storages->Size()});
    for (std::size_t position = 0; position < count; ++position) {
        const StorageData& storage = manager.storageDatas[position];
        Button& row = AddMenuRow(*storages, "Storage", rows.Next(rowHeight), Icon::Ring, storage.name,
                                 storage.isRemovable ? "取り外しできるカード" : "本体のストレージ");
        MarkChosen(row, storage.path == manager.activeStorageData.path);
        // The row keeps an index, not a reference, as the list may change before the click;
        // ChooseAt then checks the range.
        row.OnClick.Subscribe([this, position] { ChooseAt(position); });
    }
    storageSelectorTitle->SetText("保存先：" + manager.GetActiveStorage().name);
}

void StorageChooser::ChooseAt(std::size_t position) {
    const auto& listed = StorageManager::Instance()->storageDatas;
    if (position < listed.size()) Choose(listed[position]);
}

void StorageChooser::Choose(const StorageData& storage) {
    Log::Debug("{} : {}", storage.name, storage.path.string());
    StorageManager::Instance()->Choose(storage);
    // storage may lie in the manager's own list, which this call refreshes, so it must not be used
    // from here on.
    CheckStorage();
    OnChosen.Raise();
}

}  // namespace orvale
