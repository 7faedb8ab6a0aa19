/*
 * Binds the members of a bone's shape, and of the part that holds the shapes, to field names;
 * renaming a member leaves its string as it was.
 */
#include "platform/animation/FigurePart.hpp"

namespace platform {

void BoneShape::Describe(TypeInfo<BoneShape>& t) {
    t.Field("Kind", &BoneShape::Kind);
    t.Field("Size", &BoneShape::Size);
    t.Field("Center", &BoneShape::Center);
    t.Field("Rotation", &BoneShape::Rotation);
    t.Field("Color", &BoneShape::Color);
    t.Field("ShownIn", &BoneShape::ShownIn);
}

void FigurePart::Describe(TypeInfo<FigurePart>& t) {
    t.Field("Shapes", &FigurePart::Shapes);
    t.Field("Variant", &FigurePart::Variant);
}

} // namespace platform
