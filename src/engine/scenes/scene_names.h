#pragma once

// The scenes that earlier folders return to, before the folders that build them.
namespace orvale::SceneNames {

inline constexpr const char* kInput = "Deze_pre_input";
inline constexpr const char* kQdLogin = "Tolvaney_login";

}  // namespace orvale::SceneNames
