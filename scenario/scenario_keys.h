// The keys and fixed words of the scenario format, shared by its reader and writer.
#pragma once

#include <string_view>

#include "model/entry_check.h"

namespace lumira {

struct ParameterKey {
    std::string_view name;
    Field field;
};

namespace scenario_keys {

inline constexpr std::string_view format = "format";
inline constexpr std::string_view format_name = "lumira-scenario";
inline constexpr std::string_view version = "version";
inline constexpr int current_version = 1;
inline constexpr std::string_view parameters_key = "parameters";
// In the order of the entry fields: the first refused one is the one reported.
inline constexpr ParameterKey parameters[] = {
    {"u0", Field::u0}, {"u1", Field::u1}, {"c0", Field::c0}, {"c1", Field::c1},
    {"c2", Field::c2}, {"c3", Field::c3}, {"c4", Field::c4},
};
inline constexpr std::string_view drive = "drive";
inline constexpr std::string_view sine = "sin";
inline constexpr std::string_view cosine = "cos";
inline constexpr std::string_view display = "display";
inline constexpr std::string_view inverted = "inverted";
inline constexpr std::string_view colour = "colour";
inline constexpr std::string_view current = "current";
inline constexpr std::string_view characteristic = "characteristic";
// The reference to compare with: an object of its own parameters and drive.
inline constexpr std::string_view reference = "reference";

}  // namespace scenario_keys

}  // namespace lumira
