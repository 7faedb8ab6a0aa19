#pragma once
// GLSL sources of the GL backend. They keep to what GLSL ES 3.00 also has, so that only
// the version line changes for GLES 3.0.

#include <string>

namespace platform::GlShaders {

std::string LitVertex();
std::string LitFragment();
std::string StreamVertex();
std::string StreamFragment();
std::string ShadowVertex();
std::string ShadowFragment();
std::string VignetteVertex();
std::string VignetteFragment();

} // namespace platform::GlShaders
