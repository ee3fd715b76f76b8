#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/ShaderGlobals.h"

namespace Engine {

class Texture2D;

// A named GLSL program: vertex and fragment source files (paths relative to the content folder, e.g.
// "shaders/Unlit.vert"; the files live under content/shaders/) and the keywords it has variants for.
// The renderer compiles one variant per set of enabled keywords, each as a "#define KEYWORD" line.
class Shader {
public:
    Shader(std::string name, std::string vertexPath, std::string fragmentPath, std::vector<std::string> keywords = {});

    const std::string& name() const { return m_name; }
    const std::string& vertexPath() const { return m_vertexPath; }
    const std::string& fragmentPath() const { return m_fragmentPath; }
    const std::vector<std::string>& keywords() const { return m_keywords; }
    bool HasKeyword(std::string_view keyword) const;

    // Shaders known by name. Register replaces an earlier shader of the same name; Find gives null for
    // an unknown name.
    static void Register(std::shared_ptr<Shader> shader);
    static std::shared_ptr<Shader> Find(std::string_view name);
    static void UnregisterAll();

    // The process-wide inputs and keywords every draw sees.
    static ShaderGlobals& globals();
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalInt(std::string_view name, int value);
    static void SetGlobalVector(std::string_view name, const Vector4& value);
    static void SetGlobalColor(std::string_view name, const Color& value);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    static float GetGlobalFloat(std::string_view name);
    static int GetGlobalInt(std::string_view name);
    static Vector4 GetGlobalVector(std::string_view name);
    static Color GetGlobalColor(std::string_view name);
    static std::shared_ptr<Texture2D> GetGlobalTexture(std::string_view name);
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);

private:
    std::string m_name;
    std::string m_vertexPath;
    std::string m_fragmentPath;
    std::vector<std::string> m_keywords;
};

}  // namespace Engine
