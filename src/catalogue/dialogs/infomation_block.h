#pragma once

#include <string>
#include <string_view>

#include "runtime/ui/widgets.h"

namespace orvale {

// A line of the content list dialog: an icon and a text or, as a caution, a title above the text. It starts hidden.
class InfomationBlock : public Component {
public:
    static InfomationBlock& AddTo(Node& parent, std::string name, Vec2 size, TextRole role);

    // The icons are IconCaller's. Without one, the text is centred.
    void ShowNormal(std::string_view iconKind, std::string_view message) { ShowCausion(iconKind, "", message); }
    void ShowCausion(std::string_view iconKind, std::string_view heading, std::string_view message);
    void SetText(std::string_view message);

private:
    Ref<Image> icon;
    Ref<Text> title;
    Ref<Text> text;
    TextStyle normalStyle;
};

}  // namespace orvale
