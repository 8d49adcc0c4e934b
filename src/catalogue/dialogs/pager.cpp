/*
 * Keeps the current page and the page count, and redraws label and arrows at every change.
 * Initialize and both arrows go through ShowContents, which ends by raising OnShow.
 */
#include "catalogue/dialogs/pager.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvale {
namespace {

constexpr Vec2 kButtonSize{104, 64};
constexpr float kLabelWidth = 180;

}  // namespace

Pager& Pager::AddTo(Node& parent, Vec2 centre, std::string minusName, std::string plusName) {
    // Distance from the middle to a button's centre: (180 + 104) / 2 = 142, so each button touches
    // the label.
    constexpr float kOffset = (kLabelWidth + kButtonSize.x) / 2;
    Node& node = AddBox(parent, "Pager", {centre, {kLabelWidth + 2 * kButtonSize.x, kButtonSize.y}});
    Pager& pager = node.Add<Pager>();
    pager.minusButton = AddIconButton(node, std::move(minusName), {{-kOffset, 0}, kButtonSize}, Icon::Left);
    pager.pageNum = AddLabel(node, "PageNum", {{}, {kLabelWidth, kButtonSize.y}}, "");
    pager.plusButton = AddIconButton(node, std::move(plusName), {{kOffset, 0}, kButtonSize}, Icon::Right);
    pager.minusButton->OnClick.Subscribe(pager, [&pager] { pager.OnClickMinusButton(); });
    pager.plusButton->OnClick.Subscribe(pager, [&pager] { pager.OnClickPlusButton(); });
    // Starts as 0 of 0 with both arrows disabled, until Initialize is called.
    pager.ShowContents(0);
    return pager;
}

void Pager::Initialize(std::size_t entryCount, std::size_t rowsPerPage, int page) {
    ORVALE_ASSERT(rowsPerPage > 0);
    rows = rowsPerPage;
    // Rounds up: 14 entries at 6 a page give 19 / 6 = 3 pages, and no entries give 0.
    totalPage = static_cast<int>((entryCount + rows - 1) / rows);
    // The upper limit is applied last, so that 0 pages yield page 0. std::clamp would not do, as
    // its lower bound 1 would exceed the upper bound 0.
    ShowContents(std::min(std::max(page, 1), totalPage));
}

void Pager::OnClickPlusButton() {
    if (currentPage < totalPage) ShowContents(currentPage + 1);
}

void Pager::OnClickMinusButton() {
    if (currentPage > 1) ShowContents(currentPage - 1);
}

void Pager::SetPageNum(int page, int basePage) const {
    pageNum->SetText(fmt::format("{} / {}", page, basePage));
}

void Pager::ShowContents(int page) {
    currentPage = page;
    SetPageNum(currentPage, totalPage);
    minusButton->SetInteractable(currentPage > 1);
    plusButton->SetInteractable(currentPage < totalPage);
    // Page 3 at 6 rows starts at entry 12. Page 0 is raised to index 0, since -1 would turn into a
    // huge unsigned number.
    OnShow.Raise(rows * static_cast<std::size_t>(std::max(currentPage - 1, 0)));
}

}  // namespace orvale
