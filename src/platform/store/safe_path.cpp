#include "platform/store/safe_path.h"

#include "runtime/core/strings.h"

namespace orvale {

Result<std::filesystem::path> SafePath(const std::filesystem::path& folder, std::string_view name, PathForm form) {
    if (name.find('\0') != std::string_view::npos) return Fail("Refused a name that holds a NUL");
    if (form == PathForm::SingleName && Contains(name, "/"))
        return Fail("Refused the name {:?}: it holds a \"/\"", name);

    std::filesystem::path below;
    for (const std::string& segment : Split(name, "/")) {
        if (segment == "." || segment == "..") return Fail("Refused the name {:?}: it holds {:?}", name, segment);
        if (!segment.empty()) below /= segment;
    }
    if (below.empty()) return Fail("Refused an empty name");
    return folder / below;
}

}  // namespace orvale
