#pragma once
// FigureRenderer: draws a jointed figure. It sits on the figure's root and draws the
// primitive shapes that the FigurePart of every bone below it describes, so the body follows
// the animated bones with no mesh skinning at all.

#include "platform/render/Renderer.hpp"

#include <map>
#include <memory>

namespace platform {

class FigureRenderer : public Renderer {
  public:
    static void Describe(TypeInfo<FigureRenderer>& t);
    void Submit(ViewBuilder& builder) const override;

  private:
    const Material& MaterialFor(const glm::vec4& color) const;
    // One material a colour; shapes of a figure use a handful of colours.
    mutable std::map<std::tuple<float, float, float, float>, std::shared_ptr<Material>> materials;
};

} // namespace platform
