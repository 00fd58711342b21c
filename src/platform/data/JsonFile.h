// Reading authored JSON safely: a size limit, a nesting limit checked before parsing (the parser
// recurses), and parse errors reported with line and column.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/data/DataError.h"

namespace tr {

inline constexpr std::size_t kMaxDataFileBytes = 32u * 1024u * 1024u;  // larger files are refused
inline constexpr int kMaxJsonDepth = 128;                              // deeper nesting is refused

// Reads a whole file into `out`; false with an error (named `displayName`) when missing or too large.
bool ReadWholeFile(const std::string& fsPath, const std::string& displayName, std::size_t maxBytes, std::string& out,
                   DataErrors& errors);

// Parses JSON text; nullopt with an error naming `displayName` when it is not valid or too deep.
std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& displayName, DataErrors& errors);

}  // namespace tr
