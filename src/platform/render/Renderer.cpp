/*
 * Manages a renderer's material slots: reading falls back to the default material, while writing
 * through GetMaterial first swaps in a private copy.
 */
#include "platform/render/Renderer.hpp"

namespace platform {

void Renderer::Describe(TypeInfo<Renderer>& t) {
    t.Field("Materials", &Renderer::Materials);
    t.Field("CastShadows", &Renderer::CastShadows);
    t.Field("ReceiveShadows", &Renderer::ReceiveShadows);
    t.Field("DrawOrder", &Renderer::DrawOrder);
    // The single "Material" key has no member of its own, so a hand-written loader decodes the
    // value and puts it in slot 0, leaving the other slots alone.
    t.Desc().Fields.push_back({"Material", [](void* object, const Json& value, LoadContext& ctx) {
                                   auto& r = *static_cast<Renderer*>(object);
                                   std::shared_ptr<const Material> m;
                                   FieldCodec<std::shared_ptr<const Material>>::Load(m, value, ctx);
                                   r.SetMaterial(std::move(m), 0);
                               }});
}

const Material& Renderer::SharedMaterial(std::size_t i) const {
    return i < Materials.size() && Materials[i] ? *Materials[i] : *Material::Default();
}

Material& Renderer::GetMaterial(std::size_t i) {
    if (Materials.size() <= i) Materials.resize(i + 1);
    if (instances.Items.size() <= i) instances.Items.resize(i + 1);
    auto& own = instances.Items[i];
    // A copy is made on first use, and again when SetMaterial has since put another material in
    // the slot.
    if (!own || own.get() != Materials[i].get()) {
        own = std::make_shared<Material>(SharedMaterial(i));
        Materials[i] = own;
    }
    return *own;
}

void Renderer::SetMaterial(std::shared_ptr<const Material> material, std::size_t i) {
    if (Materials.size() <= i) Materials.resize(i + 1);
    Materials[i] = std::move(material);
}

} // namespace platform
