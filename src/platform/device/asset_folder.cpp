/*
 * Climbs from the executable's real path: "/opt/x/bin/app" gives "/opt/x/share/orvale/assets".
 */
#include "platform/device/asset_folder.h"

namespace orvale {

std::filesystem::path AssetFolder() {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "share/orvale/assets";
}

}  // namespace orvale
