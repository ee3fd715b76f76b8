#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine {
class Material;
class Texture2D;
struct ImageData;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// The scene's look, published as global shader state when the component is created: the highlight
// direction (its own transform's backward axis), a two-colour fog, a colour-grading table and the
// skybox. Global state: the last one applied wins, and applying again changes nothing.
class LightSettings : public Engine::Component {
public:
    static constexpr const char* kUseCustomSpecDir = "_UseCustomSpecDir";
    static constexpr const char* kSpecDir = "_SpecDir";
    static constexpr const char* kFogTopColor = "_FogTopColor";
    static constexpr const char* kFogBottomColor = "_FogBottomColor";
    static constexpr const char* kFogStart = "_FogStart";
    static constexpr const char* kFogLength = "_FogLength";
    static constexpr const char* kColorGradeLut = "_ColorGrade_LUT";
    static constexpr const char* kLutColors = "_LutColors";
    static constexpr const char* kLutIntensity = "_LutIntensity";
    static constexpr const char* kLutKeyword = "LUT";
    static constexpr const char* kScreenSpaceFogKeyword = "SCREENSPACE_FOG";

    static void Reflect(Engine::TypeBuilder<LightSettings>& builder);

    void Apply();
    void UpdateSpecDir();
    void SetFogSettings(bool enabled, float start, float length);
    void SetFogValues(float start, float length);
    void SetKeywordEnabled(std::string_view key, bool value);

    bool useCustomSpecDir = false;
    bool screenSpaceFog = false;
    Engine::Color fogTopColor{0.0f, 0.0f, 0.0f, 0.0f};
    Engine::Color fogBottomColor{0.0f, 0.0f, 0.0f, 0.0f};
    float fogStart = 0.0f;   // 0 to 1
    float fogLength = 1.0f;  // 0 to 1
    std::shared_ptr<Engine::Material> skybox;
    // Content names the table's image by GUID; it becomes a texture as it is read.
    std::shared_ptr<Engine::Texture2D> lut;
    float lutIntensity = 1.0f;  // 0 to 1
    int lutColors = 32;

protected:
    void Awake() override;

private:
    std::shared_ptr<Engine::ImageData> m_lutImage;
};

}  // namespace Game
