/*
 * Defines the asset base's virtual destructor in one translation unit.
 */
#include "engine/reflect/ScriptableAsset.h"

namespace Engine {

ScriptableAsset::~ScriptableAsset() = default;

}  // namespace Engine
