#pragma once

#include <string>

// What media playback needs of later folders; defined in app/wiring/media.cpp.
namespace orvale::neighbours {

// Whether movies come from the trainer's machine in place of the cloud.
bool UsesLanTransport();
// Dropped while there is no trainer.
void SendPlaybackReport(const std::string& text);

}  // namespace orvale::neighbours
