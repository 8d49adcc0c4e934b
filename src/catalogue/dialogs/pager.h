#pragma once

#include <string>

#include "runtime/ui/widgets.h"

namespace orvale {

// Two arrows with "2 / 5" between them. It counts the pages; whoever subscribes to OnShow shows them.
class Pager : public Component {
public:
    // The gaze clicks a button by its node's name.
    static Pager& AddTo(Node& parent, Vec2 centre, std::string minusName = "PageMinus",
                        std::string plusName = "PagePlus");

    // Shows that page, or the nearest that exists. Pages count from 1; without entries the page is 0 of 0.
    void Initialize(std::size_t entryCount, std::size_t rowsPerPage, int page = 1);
    void OnClickPlusButton();
    void OnClickMinusButton();

    // With the index of the page's first entry.
    Event<std::size_t> OnShow;

private:
    void SetPageNum(int page, int basePage) const;
    void ShowContents(int page);

    Ref<Button> minusButton;
    Ref<Button> plusButton;
    Ref<Text> pageNum;
    std::size_t rows = 1;
    int currentPage = 0;
    int totalPage = 0;
};

}  // namespace orvale
