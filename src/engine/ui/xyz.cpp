/*
 * Reads a command's axes once, but leaves parameter ids unresolved until Get asks the current plot
 * for their value.
 */
#include "engine/ui/xyz.h"

#include "engine/commands/general_key.h"
#include "engine/plot/plot.h"
#include "runtime/core/numbers.h"

namespace orvale::inline BV::inline Tessaryn::Model {
namespace {

XYZ::Value ReadAxis(const Arguments& args, std::string_view key) {
    const std::string* text = args.Find(key);
    if (!text) return {};
    const auto number = ParseFloat(*text);
    // "1.5" becomes the value 1.5 with an empty id. Text that doesn't parse, such as "height",
    // becomes the id, and Get then ignores `value`.
    return {.exist = true, .value = number.value_or(0), .id = number ? "" : *text};
}

}  // namespace

float XYZ::Value::Get(float absent) const {
    if (!exist) return absent;
    return IdData() ? CurrentPlot().GetParameter<float>(id) : value;
}

XYZ::XYZ(const Arguments& args)
    : x(ReadAxis(args, Const::GeneralKey::X)),
      y(ReadAxis(args, Const::GeneralKey::Y)),
      z(ReadAxis(args, Const::GeneralKey::Z)) {}

// True for an axis given as a parameter id too, without looking the parameter up.
bool XYZ::Exist(Kind kind) const {
    return (kind == Kind::X && x.exist) || (kind == Kind::Y && y.exist) || (kind == Kind::Z && z.exist);
}

}  // namespace orvale::inline BV::inline Tessaryn::Model
