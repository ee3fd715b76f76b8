#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

// The scene's one sun for the Lit shader: while enabled it writes the lighting globals every frame, so
// turning its object turns the light. The light travels along the transform's forward (+Z); the
// highlight comes from the same way. Disabling it hands the globals back to the renderer's defaults.
class DirectionalLight : public Component {
public:
    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    float intensity() const { return m_intensity; }
    void SetIntensity(float intensity);
    const Color& ambientColor() const { return m_ambientColor; }
    void SetAmbientColor(const Color& color) { m_ambientColor = color; }

    static void Reflect(TypeBuilder<DirectionalLight>& builder);

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void OnDisable() override;

private:
    void Apply() const;

    Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    float m_intensity = 1.0f;
    Color m_ambientColor{0.25f, 0.25f, 0.25f, 1.0f};
};

}  // namespace Engine
