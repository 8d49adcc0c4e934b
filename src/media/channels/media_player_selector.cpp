/*
 * Clears a selector's screen, and picks panorama channels by the plot's parameters.
 */
#include "media/channels/media_player_selector.h"

#include "engine/plot/plot.h"
#include "media/movie_locations.h"

namespace orvale::inline BV::inline Tessaryn {

void MediaPlayerSelector::Clear() const {
    if (TargetModule) TargetModule->Clear();
}

bool MediaPlayerSelectorPano::IsTarget(const std::string& channelId) const {
    // Refusing here leaves the id to the selectors asked later.
    if (PlaysDownloadedMovies()) return false;
    const SetOfTexts panoramas = CurrentPlot().GetParameter<SetOfTexts>("pano");
    // The set can be null, so it is tested first.
    return panoramas && panoramas->contains(channelId);
}

}  // namespace orvale::inline BV::inline Tessaryn
