/*
 * Builds the grid and the enlarged layout side by side and keeps one of them active. Both lists
 * get the same views, so an index means the same headset in either. SetZoomTarget is the one place
 * that switches layout, and a negative index stands for the grid. The selection for commands lives
 * in the grid's list, while the strip's selection marks the enlarged cell.
 */
#include "classroom/console/video_view_controller.h"

#include <utility>

namespace orvale::inline Brookvane::inline Orvale::inline PC {
namespace {

constexpr Vec2 kSize = VideoViewController::kSize;
constexpr float kMargin = 22;
constexpr float kInnerWidth = kSize.x - 2 * kMargin;
constexpr float kHeadingHeight = 48;
constexpr float kHeadingY = (kSize.y - kHeadingHeight) / 2 - Theme::kGap / 2;
constexpr Box kHeadingBox{{0, kHeadingY}, {kInnerWidth, kHeadingHeight}};
// The middle of what the heading leaves.
constexpr float kBodyY = -kHeadingHeight / 2;

constexpr UIVideoList::Grid kGrid{VideoViewController::kCellCount, 10, {136, 154}};
// 8 rows of 94 with 7 gaps of 6 make 794, the height of the enlarged picture beside it. The grid's
// 5 rows of 154 with 4 gaps come to 794 too.
constexpr UIVideoList::Grid kStrip{VideoViewController::kCellCount, 7, {80, 94}};
constexpr float kStripX = 410;
constexpr float kZoomedSide = 794;
// The centre at (794 - 1412) / 2 = -309 puts the left edge at -706, flush with the heading, and
// the right edge at 88. The strip, 596 wide around 410, begins at 112.
constexpr Box kZoomedBox{{(kZoomedSide - kInnerWidth) / 2, kBodyY}, Vec2(kZoomedSide)};
constexpr Vec2 kBackSize{220, 42};
constexpr Box kBackBox{{(kInnerWidth - kBackSize.x) / 2, kHeadingY}, kBackSize};

}  // namespace

void VideoViewController::OnCreate() {
    BuildListView();
    BuildZoomView();
    listViewVideos->OnDoubleClicked.Subscribe(*this, [this](int index) { SetZoomTarget(index); });
    zoomViewVideos->OnSingleClicked.Subscribe(*this, [this](int index) { SetZoomTarget(index); });
    // Comes last because it uses both layouts. The index is already that of the grid, so no
    // command goes out.
    ShowListView();
}

void VideoViewController::BuildListView() {
    listViewContainer = GetNode().AddChild("ListView");
    AddLabel(*listViewContainer, "Heading", kHeadingBox, "受講者の映像", TextRole::Body, TextAnchor::MiddleLeft);
    AddLabel(*listViewContainer, "Hint", kHeadingBox, "クリックで選択　ダブルクリックで拡大", TextRole::Caption,
             TextAnchor::MiddleRight);
    listViewVideos = AddBox(*listViewContainer, "Videos", {{0, kBodyY}, {}}).Add<UIVideoList>(kGrid);
}

void VideoViewController::BuildZoomView() {
    zoomViewContainer = GetNode().AddChild("ZoomView");
    zoomViewCaption =
        AddLabel(*zoomViewContainer, "Heading", {{kZoomedBox.centre.x, kHeadingY}, {kZoomedSide, kHeadingHeight}}, "",
                 TextRole::Body, TextAnchor::MiddleLeft);
    // The caption is a headset's own text and is shown literally.
    zoomViewCaption->style.markup = false;
    zoomViewMain = VideoTexture::AddTo(*zoomViewContainer, kZoomedBox);
    zoomViewVideos = AddBox(*zoomViewContainer, "Videos", {{kStripX, kBodyY}, {}}).Add<UIVideoList>(kStrip);
    Button& back = AddButton(*zoomViewContainer, "ShowListView", kBackBox, "一覧に戻る");
    back.label->style.size = Theme::kCaptionSize;
    back.OnClick.Subscribe(*this, [this] { ShowListView(); });
}

void VideoViewController::SetTextures(std::span<const HeadsetView> views) {
    listViewVideos->SetTextures(views);
    zoomViewVideos->SetTextures(views);
    // Both selections are empty by now. This leaves the enlarged layout, and sends the command if
    // a cell was enlarged.
    SetZoomTarget(ShowListViewZoomIndex);
}

void VideoViewController::UpdateTextures(std::span<const HeadsetView> views) const {
    listViewVideos->UpdateTextures(views);
    zoomViewVideos->UpdateTextures(views);
    // In the grid the index is -1, for which GetTexture gives null.
    zoomViewMain->MainTexture = listViewVideos->GetTexture(zoomedIndex);
    // The enlarged cell may lie beyond the views, and then has no caption. cmp_less compares the
    // signed index with the unsigned size by value.
    const bool occupied = zoomedIndex >= 0 && std::cmp_less(zoomedIndex, views.size());
    zoomViewCaption->SetText(occupied ? views[zoomedIndex].caption : "");
}

void VideoViewController::SetZoomTarget(int index) {
    // Together with the Select at the end this leaves exactly the enlarged cell marked. A click in
    // the strip has toggled its cell already, so clicking the enlarged one again would otherwise
    // unmark it.
    zoomViewVideos->Clear();
    listViewContainer->SetActive(index < 0);
    zoomViewContainer->SetActive(index >= 0);
    zoomViewMain->MainTexture = listViewVideos->GetTexture(index);
    // The new index is stored before the command is called, so a callback that leads back here
    // finds it in place. Going from 3 to 3 sends nothing; from 3 to the grid sends -1.
    if (std::exchange(zoomedIndex, index) != index && SendZoomTargetCommand) SendZoomTargetCommand(index);
    if (index >= 0) zoomViewVideos->Select(index);
}

void VideoViewController::ShowListView() {
    SetZoomTarget(ShowListViewZoomIndex);
    // Enlarging keeps the grid's selection; returning by this way drops it.
    listViewVideos->Clear();
}

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
