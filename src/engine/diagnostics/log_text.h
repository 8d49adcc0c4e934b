#pragma once

#include <optional>
#include <set>
#include <string>

#include "runtime/core/log.h"
#include "runtime/ui/text.h"

namespace orvale::inline BV::inline Tessaryn {

// Shows the debug log's lines of the chosen levels, a page at a time. Without `show` it destroys its node.
class LogText : public Component {
public:
    struct Options {
        bool show = true;
        std::set<Log::Level> targets{Log::Level::Warning, Log::Level::Error};
        // A page holds one message more than this.
        int maxLogCount = 3;
    };

    LogText(Text& text, Options options) : text(text), options(std::move(options)) {}

private:
    void OnCreate() override;
    void OnDestroy() override { tap.reset(); }
    void Append(const std::string& message);

    Ref<Text> text;
    const Options options;
    std::string builder;
    int currentLogCount = 0;
    std::optional<Log::Tap> tap;
};

}  // namespace orvale::inline BV::inline Tessaryn
