// BenchCrowd: grows the bonus scene's crowd past its own size for the crowd benchmarks, joining each new
// member to the crowd exactly as the crowd joins its own.
#pragma once

namespace tr {

class World;

// Spawns members from the crowd's member template on a grid behind the start line until the crowd has
// `size`; false when the scene has no crowd to join or a member could not be built.
bool GrowCrowd(World& world, int size);

}  // namespace tr
