// GLSL bodies of the renderer's programs, without the version line (GlProgram adds it).
// Written in the subset GLSL 3.30 core and GLSL ES 3.00 share: no fixed-function outputs, no
// texture-size queries, no base-instance or geometry-shader features.
#pragma once

#include <string>

namespace tr::shaders {

// Vertex attribute slots shared by the mesh programs and the mesh VAO.
inline constexpr unsigned kPosition = 0;
inline constexpr unsigned kNormal = 1;
inline constexpr unsigned kModel0 = 2;  // four columns: 2..5
inline constexpr unsigned kColour = 6;

std::string MeshVertex();
std::string MeshFragment();
std::string DepthVertex();
std::string DepthFragment();
std::string SkyVertex();
std::string SkyFragment();
std::string SpriteVertex();
std::string SpriteFragment();
std::string InterfaceVertex();
std::string InterfaceFragment();

}  // namespace tr::shaders
