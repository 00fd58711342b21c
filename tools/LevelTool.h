// LevelTool: the command line of tumblerun-level — place-events, check, preview — parsed with CLI11 and
// run against the given streams, so that tests run exactly what the executable runs.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tr {

// `args` without the program name. Returns the exit status: 0 done, 1 a problem found (see each
// command), 2 a usage error.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const std::string& executableDir = {});

}  // namespace tr
