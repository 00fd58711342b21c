// CommandLine: parses the tumblerun executable's options (app/Options.h) with CLI11. `tumblerun --help`
// lists them.
#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/Options.h"

namespace tr {

// "540x960" -> {540, 960}; nullopt unless both sides are whole numbers from 64 to 16384.
std::optional<glm::ivec2> ParseWindowSize(const std::string& text);

// Parses argv; returns an exit code when the program should stop at once (help, version, bad usage).
std::optional<int> ParseCommandLine(int argc, char** argv, Options& options);

}  // namespace tr
