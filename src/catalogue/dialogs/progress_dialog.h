#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/dialogs/dialog.h"
#include "runtime/ui/widgets.h"

namespace orvale {

// Shows how far a download run or a delete run has come: the upper bar its scenarios, the lower bar the files of the
// one in hand. It begins with the colours and the labels of a download.
class ProgressDialog : public Dialog {
public:
    // The parts; TOP and UNDER name a bar and the label that says what it counts.
    static constexpr std::string_view TOP = "top";
    static constexpr std::string_view TOP_VALUE = "topValue";
    static constexpr std::string_view UNDER = "under";
    static constexpr std::string_view UNDER_VALUE = "underValue";
    static constexpr std::string_view CONTENT = "content";
    // The colours.
    static constexpr std::string_view DOWNLOAD = "download";
    static constexpr std::string_view DELETE = "delete";

    // Open it as the dialog service's open dialog, set up for a run over that many scenarios. A download run is
    // offered a cancel once it has gone on for a while.
    static ProgressDialog& OpenForDownload(int scenarioCount, std::string_view title = "ダウンロード中です...");
    static ProgressDialog& OpenForDelete(int scenarioCount);

    // A word that names nothing changes nothing.
    void SetValueBar(std::string_view kind, int currentNum, int baseNum);
    void SetText(std::string_view kind, std::string_view text);
    void SetBarColor(std::string_view kind);

    // Null for a word that names none.
    ProgressBar* SelectBar(std::string_view kind) const;
    Text* SelectText(std::string_view kind) const;

private:
    struct Gauge {
        Ref<Text> kind;
        Ref<Text> value;
        Ref<ProgressBar> bar;
    };

    void OnCreate() override;
    void OnStep() override;
    static Gauge AddGauge(Node& parent, std::string name, float y, std::string kind);

    Gauge top;
    Gauge under;
    Ref<Text> content;
    // When the cancel button shows; none for a dialog that has none.
    std::optional<double> cancelOfferedAt;
};

}  // namespace orvale
