/*
 * Holds one process-wide skybox material in a function-local static, which starts null; the
 * getter's reference therefore shows later SetSkybox calls too.
 */
#include "engine/render/RenderSettings.h"

#include <utility>

#include "engine/render/Material.h"

namespace Engine {
namespace {

std::shared_ptr<Material>& Skybox() {
    static std::shared_ptr<Material> skybox;
    return skybox;
}

}  // namespace

const std::shared_ptr<Material>& RenderSettings::skybox() { return Skybox(); }

void RenderSettings::SetSkybox(std::shared_ptr<Material> material) { Skybox() = std::move(material); }

}  // namespace Engine
