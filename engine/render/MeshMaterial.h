#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

// Content's way to give the MeshRenderer on the same object a material: on Awake it builds one on the
// named shader ("Lit" unless said otherwise) with a colour and a highlight and sets it as the
// renderer's shared material. A name no shader is registered under leaves the renderer undrawn and is
// logged when shaders are registered at all (headless runs without a renderer register none).
class MeshMaterial : public Component {
public:
    const std::string& shader() const { return m_shader; }
    void SetShader(std::string name) { m_shader = std::move(name); }
    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    const Color& specularColor() const { return m_specularColor; }
    void SetSpecularColor(const Color& color) { m_specularColor = color; }
    float shininess() const { return m_shininess; }
    void SetShininess(float exponent);
    // See-through: drawn after the solid queue, blended by its colour's alpha, without writing depth
    // (ghosts, glass). Meant for the "Transparent" shader.
    bool transparent() const { return m_transparent; }
    void SetTransparent(bool transparent) { m_transparent = transparent; }

    static void Reflect(TypeBuilder<MeshMaterial>& builder);

protected:
    void Awake() override;

private:
    std::string m_shader = "Lit";
    Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    Color m_specularColor{0.0f, 0.0f, 0.0f, 1.0f};
    float m_shininess = 32.0f;
    bool m_transparent = false;
};

}  // namespace Engine
