/*
 * Hangs three text overlays on a canvas under the head, so that they stay in view. Each label
 * starts empty, and a component on the label's own node is given that label to fill.
 */
#include "app/scenes/diagnostics.h"

#include "engine/diagnostics/log_text.h"
#include "engine/diagnostics/memory_text.h"
#include "engine/diagnostics/temperature_text.h"
#include "runtime/ui/widgets.h"

namespace orvale {
namespace {

Text& AddOverlay(Node& canvas, std::string name, Box box, TextAnchor anchor) {
    Text& text = AddLabel(canvas, std::move(name), box, "", TextRole::Caption, anchor);
    text.color = Theme::kText;
    text.outlineWidth = 0.1f;
    return text;
}

}  // namespace

void AddDiagnostics(Node& head) {
    Node& canvas = AddWorldCanvas(head, "Diagnostics", 2, 0, 0, DrawLayer::Pointer);

    Text& memory = AddOverlay(canvas, "Memory", {{-350, 400}, {700, 220}}, TextAnchor::UpperLeft);
    memory.GetNode().Add<MemoryText>(memory).showFPS = true;

    // Boxes are centre and size: this one spans x from 400 to 700 and the memory box from -700 to
    // 0, so the two do not overlap.
    Text& temperature = AddOverlay(canvas, "Temperature", {{550, 400}, {300, 220}}, TextAnchor::UpperRight);
    temperature.GetNode().Add<TemperatureText>(temperature);
    temperature.GetNode().Add<OculusTemperature>();

    Text& log = AddOverlay(canvas, "Log", {{0, -420}, {1400, 200}}, TextAnchor::LowerLeft);
    log.GetNode().Add<LogText>(log, LogText::Options{});
}

}  // namespace orvale
