#pragma once

#include <functional>

#include "classroom/console/ui_video_list.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {

// The headsets' pictures in one of two layouts: a grid to select from, or one of them enlarged beside small cells for
// switching. A double click in the grid enlarges. Its node is kSize large.
class VideoViewController : public Component {
public:
    static constexpr int ShowListViewZoomIndex = -1;
    static constexpr int kCellCount = 50;
    static constexpr Vec2 kSize{1456, 872};

    // For other headsets than before: back to the grid, with nothing selected.
    void SetTextures(std::span<const HeadsetView> views);
    // For the same headsets.
    void UpdateTextures(std::span<const HeadsetView> views) const;

    void SetZoomTarget(int index);
    // Also empties the selection.
    void ShowListView();
    // The grid's selection, ascending, in either layout.
    std::vector<int> GetSelectedIndexes() const { return listViewVideos->GetSelectedIndexes(); }

    // Told each new enlarged cell, or ShowListViewZoomIndex.
    std::function<void(int)> SendZoomTargetCommand;

private:
    void OnCreate() override;
    void BuildListView();
    void BuildZoomView();

    Ref<Node> listViewContainer;
    Ref<Node> zoomViewContainer;
    Ref<UIVideoList> listViewVideos;
    Ref<UIVideoList> zoomViewVideos;
    Ref<VideoTexture> zoomViewMain;
    Ref<Text> zoomViewCaption;
    int zoomedIndex = ShowListViewZoomIndex;
};

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
