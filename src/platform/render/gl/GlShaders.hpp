#pragma once
// GLSL sources of the GL backend. They keep to what GLSL ES 3.00 also has, so that only
// the version line changes for GLES 3.0.

#include <string>

namespace platform::GlShaders {

// Casters one instanced shadow draw takes at most: 48 matrices are 192 of the 256 vertex
// uniform vectors GLES 3.0 guarantees.
constexpr int ShadowInstances = 48;

std::string LitVertex();
std::string LitFragment(bool textured);
std::string StreamVertex();
std::string StreamFragment();
std::string ShadowVertex();
std::string ShadowFragment();
std::string VignetteVertex();
std::string VignetteFragment();

} // namespace platform::GlShaders
