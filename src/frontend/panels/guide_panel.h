#pragma once

#include <string>
#include <string_view>

#include "runtime/ui/text.h"

namespace orvale {

// A panel that tells the trainee the training mode in a title, and what to do in a text.
class GuidePanel : public Component {
public:
    const std::string& GuideTitle() const { return guideTitle->GetText(); }
    const std::string& GuideText() const { return guideText->GetText(); }
    void SetGuideTitle(std::string_view title) { guideTitle->SetText(title); }
    virtual void SetGuideText(std::string_view text) { guideText->SetText(text); }

protected:
    Ref<Text> guideTitle;
    Ref<Text> guideText;
};

}  // namespace orvale
