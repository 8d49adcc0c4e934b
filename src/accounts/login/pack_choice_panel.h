#pragma once

#include <string>
#include <vector>

#include "accounts/account/account_records.h"
#include "runtime/ui/widgets.h"

namespace orvale {

// A button for each course of the account. It covers the body of the login panel.
class QD_PackChoicePanel : public Component {
public:
    // Offers the courses or, where there is nothing to choose, goes straight on to the keypad.
    void PackCheck();
    // Hands the chosen course to the sequencer.
    void PackPlayStart() const;

    // In the order the buttons were made.
    const std::vector<std::string>& GetPackButtonNames() const { return packButtonNames; }

private:
    void OnCreate() override;
    void OfferPacks(std::vector<PackDataInfo> packs);
    void InstantiateButton(const PackDataInfo& pack, Box box);

    Ref<Node> packButtons;
    std::vector<std::string> packButtonNames;
};

}  // namespace orvale
