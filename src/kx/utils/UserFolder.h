#pragma once
// The per-user folder of the saved files: the user's data folder plus "/Ember&Frost". The data folder is
// $XDG_DATA_HOME when it is set and absolute, else $HOME/.local/share (the home of the account when
// HOME is unset).
#include <optional>
#include <string>
#include <system_error>

namespace kx {

class UserFolder {
public:
    static constexpr const char* NAME = "Ember&Frost";

    /// The user's data folder, or none when neither the environment nor the account names a home.
    static std::optional<std::string> appData();
    /// appData() + "/" + NAME, or none.
    static std::optional<std::string> path();
    /// Creates the folder with its parents when missing; answers why it is still missing afterwards (no
    /// error when it is there).
    static std::error_code prepare(const std::string& folder);
};

}  // namespace kx
