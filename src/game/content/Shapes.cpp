#include "game/content/Shapes.h"

#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"

namespace medley {

GameObject& Shapes::Block(Scene& s, Transform& parent, const std::string& name, PrimitiveMesh mesh,
                          const glm::vec3& center, const glm::vec3& size, const glm::vec4& colour) {
    GameObject& g = s.CreateObject(name, &parent);
    g.transform().SetLocalPosition(center);
    g.transform().SetLocalScale(size);
    g.AddComponent<MeshRenderer>(mesh, Material{.name = name, .color = colour});
    return g;
}

GameObject& Shapes::Volume(Scene& s, Transform& parent, const std::string& name, const std::string& tag,
                           const glm::vec3& min, const glm::vec3& max) {
    GameObject& g = s.CreateObject(name, &parent);
    g.tag = tag;
    g.transform().SetLocalPosition((min + max) * 0.5f);
    auto& box = g.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.SetSize(max - min);
    return g;
}

GameObject& Shapes::Marker(Scene& s, Transform& parent, const std::string& name, const glm::vec3& at) {
    GameObject& g = s.CreateObject(name, &parent);
    g.transform().SetLocalPosition(at);
    return g;
}

}  // namespace medley
