/*
 * Turns layer names into numbers through one cached lookup, and moves object trees onto a layer.
 * The index getters go through Indices(), which fills g_indices on the first call that finds an
 * asset database; Resolve fills it from a given table and Reset empties it. The cache does not
 * follow the database, so a changed layer table shows up only after Resolve or Reset.
 */
#include "meta/utils/Layers.h"

#include <optional>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Layers.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/GameObject.h"

namespace Zarvo::Meta::Core {

namespace {

struct LayerIndices {
    int defaultIndex = -1;
    int ui = -1;
    int ui3d = -1;
    int bomb = -1;
    int flyItem = -1;
    int hourglass = -1;
    int hourglassBall = -1;
};

// Main thread only, like the scene graph the numbers are used on.
std::optional<LayerIndices> g_indices;

LayerIndices Lookup(const Engine::Layers& layers) {
    LayerIndices indices;
    indices.defaultIndex = layers.NameToLayer(Layers::DEFAULT);
    indices.ui = layers.NameToLayer(Layers::UI);
    indices.ui3d = layers.NameToLayer(Layers::UI3D);
    indices.bomb = layers.NameToLayer(Layers::BOMB);
    indices.flyItem = layers.NameToLayer(Layers::FLY_ITEM);
    indices.hourglass = layers.NameToLayer(Layers::HOURGLASS);
    indices.hourglassBall = layers.NameToLayer(Layers::HOURGLASS_BALL);
    return indices;
}

const LayerIndices& Indices() {
    // Kept apart from g_indices, so a call made before the database exists does not fix the
    // indices at -1. Static because a reference to it is returned.
    static const LayerIndices unresolved;
    if (!g_indices) {
        const Engine::AssetDatabase* database = Engine::Resources::TryDatabase();
        if (!database) return unresolved;
        g_indices = Lookup(database->layers());
    }
    return *g_indices;
}

void SetLayerRecursive(Engine::GameObject& obj, int layer) {
    // The object goes before its children, so a number outside 0..31, such as the -1 of an
    // undefined name, throws at the root with nothing changed yet.
    obj.SetLayer(layer);
    for (std::size_t i = 0; i < obj.childCount(); ++i) SetLayerRecursive(obj.child(i), layer);
}

}  // namespace

int Layers::DEFAULT_INDEX() { return Indices().defaultIndex; }
int Layers::UI_INDEX() { return Indices().ui; }
int Layers::UI3D_INDEX() { return Indices().ui3d; }
int Layers::BOMB_INDEX() { return Indices().bomb; }
int Layers::FLY_ITEM_INDEX() { return Indices().flyItem; }
int Layers::HOURGLASS_INDEX() { return Indices().hourglass; }
int Layers::HOURGLASS_BALL_INDEX() { return Indices().hourglassBall; }

void Layers::Resolve(const Engine::Layers& layers) { g_indices = Lookup(layers); }

void Layers::Reset() { g_indices.reset(); }

void Layers::SetLayerOnAll(Engine::GameObject& obj, int layer) { SetLayerRecursive(obj, layer); }

}  // namespace Zarvo::Meta::Core
