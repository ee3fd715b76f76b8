#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/runtime/Application.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/OffscreenGlContext.h"
#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Tests {

inline Engine::HeadlessPlatform::Options HeadlessScreen(int width, int height) {
    Engine::HeadlessPlatform::Options options;
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

// Registers the built-in shaders and makes a renderer that reads their sources from the shipped content.
inline std::unique_ptr<Engine::GlRenderer> MakeGlRenderer() {
    Engine::BuiltinShaders::Register();
    Engine::GlRenderer::Options options;
    options.contentDir = ODDJOBS_CONTENT_DIR;
    return std::make_unique<Engine::GlRenderer>(options);
}

// Registered shaders and shader globals outlive a test unless it drops them.
inline void ForgetShaders() {
    Engine::Shader::UnregisterAll();
    Engine::Shader::globals().Clear();
}

// An offscreen framebuffer of width x height, a headless application whose screen has the same size
// with one scene, and a renderer drawing the world into the framebuffer. Skips the test where this
// machine has no offscreen OpenGL 3.3 context, so a derived SetUp returns when IsSkipped() after
// calling this one.
class OffscreenGlFixture : public ::testing::Test {
protected:
    OffscreenGlFixture(int width, int height, std::string sceneName)
        : m_width(width), m_height(height), m_sceneName(std::move(sceneName)) {}

    void SetUp() override {
        std::string error;
        context = Engine::OffscreenGlContext::Create(m_width, m_height, error);
        if (!context) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error;
        app = std::make_unique<Engine::Application>(
            std::make_unique<Engine::HeadlessPlatform>(HeadlessScreen(m_width, m_height)));
        scene = &app->world().CreateScene(m_sceneName);
        renderer = MakeGlRenderer();
    }

    // The GL objects go while their context is current, before the context itself.
    void TearDown() override {
        if (context) context->MakeCurrent();
        renderer.reset();
        app.reset();
        context.reset();
        ForgetShaders();
    }

    // Draws the world and reads the framebuffer back into `image`, top row first.
    void Render() {
        context->MakeCurrent();
        renderer->Render(app->world(), m_width, m_height);
        image = context->ReadPixels();
    }

    Engine::Camera& AddMainCamera(const Engine::Color& background) {
        auto& cameraObject = scene->CreateGameObject("Camera");
        cameraObject.SetTag(Engine::Camera::kMainCameraTag);
        auto& camera = cameraObject.AddComponent<Engine::Camera>();
        camera.SetBackgroundColor(background);
        return camera;
    }

    std::shared_ptr<Engine::Material> MakeMaterial(const char* shader, const Engine::Color& color) {
        auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(shader));
        material->SetColor(color);
        return material;
    }

    Engine::GameObject& Add(const char* name, Engine::PrimitiveType type, std::shared_ptr<Engine::Material> material,
                            const Engine::Vector3& position, const Engine::Vector3& scale = Engine::Vector3(1.0f)) {
        auto& go = scene->CreateGameObject(name);
        go.AddComponent<Engine::MeshFilter>().SetPrimitive(type);
        go.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(std::move(material));
        go.transform().SetPosition(position);
        go.transform().SetLocalScale(scale);
        return go;
    }

    // A quad at distance z that exactly fills the view of a camera at the origin looking along +Z
    // (60 degree field of view, square target); its uv (0, 0) is the bottom-left pixel.
    Engine::GameObject& AddFullScreenQuad(const char* name, std::shared_ptr<Engine::Material> material, float z) {
        const float side = 2.0f * z * std::tan(30.0f * 3.14159265f / 180.0f);
        return Add(name, Engine::PrimitiveType::Quad, std::move(material), Engine::Vector3(0, 0, z),
                   Engine::Vector3(side, side, 1));
    }

    std::unique_ptr<Engine::OffscreenGlContext> context;
    std::unique_ptr<Engine::Application> app;
    Engine::Scene* scene = nullptr;
    std::unique_ptr<Engine::GlRenderer> renderer;
    Engine::ImageData image;

private:
    int m_width;
    int m_height;
    std::string m_sceneName;
};

}  // namespace Tests
