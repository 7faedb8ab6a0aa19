#pragma once
// Renderer: the base of everything drawn in the 3-D scene. It holds the materials, the
// shadow flags and the enabled switch; each kind hands its geometry to a ViewBuilder.
//
// Materials are shared until changed: GetMaterial(i) gives this renderer its own copy on
// first use (later changes touch only this renderer), SharedMaterial(i) reads what is drawn.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/render/Material.hpp"

#include <memory>
#include <vector>

namespace platform {

class ViewBuilder;

class Renderer : public Behaviour {
  public:
    // Scene keys: "Material" (the first) and "Materials" (the whole list). Meshes draw once
    // per material; the others use the first.
    std::vector<std::shared_ptr<const Material>> Materials;
    bool CastShadows = true;
    bool ReceiveShadows = true;
    // Lower orders draw first, before the distance sort. A covering laid on another surface
    // (a floor over the floor, tiles on a wall) draws first, so the surface it hides fails the
    // depth test instead of being shaded and then painted over.
    int DrawOrder = 0;

    static void Describe(TypeInfo<Renderer>& t);

    std::size_t MaterialCount() const { return Materials.size(); }
    // The material drawn in slot i; the default white one when the slot is empty.
    const Material& SharedMaterial(std::size_t i = 0) const;
    Material& GetMaterial(std::size_t i = 0);
    void SetMaterial(std::shared_ptr<const Material> material, std::size_t i = 0);

    virtual void Submit(ViewBuilder& builder) const = 0;

  private:
    // Copies of a renderer start without instances of their own.
    struct Instances {
        std::vector<std::shared_ptr<Material>> Items;
        Instances() = default;
        Instances(const Instances&) {}
        Instances& operator=(const Instances&) {
            Items.clear();
            return *this;
        }
    };
    Instances instances;
};

} // namespace platform
