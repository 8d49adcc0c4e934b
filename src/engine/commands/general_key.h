/*
 * Gives commands one shared spelling for the argument names they look up, as SetObject does with
 * ModelId and PanelId. Arguments compares keys exactly and KeyValueCommand lower-cases them by
 * default, so the constants must stay in lower case to be found. Being string views, they can be
 * looked up without building a string.
 */
#pragma once

#include <string_view>

// The argument keys that several commands share, and the two kinds of UI.
namespace orvale::inline BV::inline Tessaryn::Const::GeneralKey {

inline constexpr std::string_view UIKind = "ui_kind";
// This and Fixed are values of "ui_kind", not keys. Values are lower-cased along with their keys,
// so "World" in a plot matches too.
inline constexpr std::string_view World = "world";
inline constexpr std::string_view Fixed = "fixed";
inline constexpr std::string_view PanelId = "panel_id";
inline constexpr std::string_view ItemId = "item_id";
inline constexpr std::string_view ModelId = "model_id";
inline constexpr std::string_view ChannelId = "channel_id";
inline constexpr std::string_view ProcessId = "process_id";
inline constexpr std::string_view Parent = "parent";
inline constexpr std::string_view Name = "name";
inline constexpr std::string_view X = "x";
inline constexpr std::string_view Y = "y";
inline constexpr std::string_view Z = "z";
inline constexpr std::string_view Width = "width";
inline constexpr std::string_view Height = "height";
inline constexpr std::string_view Color = "color";
inline constexpr std::string_view TextValue = "text_value";
inline constexpr std::string_view Horizontal = "horizontal";
inline constexpr std::string_view Vertical = "vertical";
inline constexpr std::string_view Value = "value";
inline constexpr std::string_view Time = "time";
inline constexpr std::string_view Flag = "flag";

}  // namespace orvale::inline BV::inline Tessaryn::Const::GeneralKey
