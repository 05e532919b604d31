/*
 * Names modules and their folders relative to data/, without the .json ending; ModuleRegistry adds
 * both when it opens a file. Folders carry no trailing slash, because the code that joins them to
 * a name puts it in.
 */
#pragma once

#include <string_view>

// Where the data modules lie below data/.
namespace ostrel::ModulePath {

// Folders of the families.
inline constexpr std::string_view AUTO_FOLDER = "config/auto_new";
inline constexpr std::string_view AUTO_ITEM_FOLDER = "config/auto_new/item";
inline constexpr std::string_view UI_FOLDER = "ui";
inline constexpr std::string_view SERVER_FOLDER = "config/server/config";
inline constexpr std::string_view SCENE_FOLDER = "config/scenes";
inline constexpr std::string_view LANGUAGE_FOLDER = "config/language";
// ModuleRegistry also recognises language modules by this prefix, so a module placed below it is
// stored as a sheet when it runs.
inline constexpr std::string_view SERVER_LANGUAGE_FOLDER = "config/server/language/Zh-CN";

// Modules that stay for the whole run.
inline constexpr std::string_view STARTUP_LIST = "config/config";
inline constexpr std::string_view CHAT_WORDS = "config/config_chatfilter";
inline constexpr std::string_view ROLE_NAME_WORDS = "config/config_usernamefilter";
inline constexpr std::string_view DECORATIONS = "config/config_decoration";
inline constexpr std::string_view CLIENT_CONSTANTS = "config/config_other";
inline constexpr std::string_view SCENE_LIST = "config/config_map";
inline constexpr std::string_view MAP_LABELS = "config/config_maplabels";
inline constexpr std::string_view ERROR_CODES = "config/errorcode";
// Lies inside LANGUAGE_FOLDER, so a Language lookup in the group "itemdesc" reaches the same held
// module.
inline constexpr std::string_view ITEM_DESCRIPTIONS = "config/language/itemdesc";
inline constexpr std::string_view ITEM_GET_WAYS = "config/language/itemgetway";
// Also reachable as GetServerConfig("GlobalConfig"), but ConfigManager would then run it again and
// cache a record of its own.
inline constexpr std::string_view SERVER_CONSTANTS = "config/server/config/GlobalConfig";

}  // namespace ostrel::ModulePath
