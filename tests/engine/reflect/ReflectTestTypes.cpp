/*
 * Fills in the field and method tables of the shared test types, registers the types by kind at
 * the end, and supplies a stand-alone asset lookup. Each Reflect function describes its type to a
 * TypeBuilder, with derived assets naming their base first. The components' callbacks append lines
 * to one shared Journal, so a test can compare what ran and in which order. FakeAssets maps GUIDs
 * to assets stored as void pointers and uses the recorded type to decide whether a request may
 * have them.
 */
#include "tests/engine/reflect/ReflectTestTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace ReflectTest {

using Engine::TypeBuilder;

// The static local is built on the first call, so it can be used at any point of start-up. Its
// lines outlive a single test, so a test that compares the whole journal has to clear it first.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void RtTuning::Reflect(TypeBuilder<RtTuning>& b) {
    // The same table is repeated in the other Reflect functions that use RtEase, since it is not
    // known which of them runs first. Repeating an equal table is accepted but a differing one
    // throws std::logic_error, so a new enumerator must be added to each copy.
    Engine::EnumType<RtEase>({{"Linear", RtEase::Linear}, {"Smooth", RtEase::Smooth}, {"Step", RtEase::Step}});
    b.Field("m_level", &RtTuning::m_level)
        .Field("m_speed", &RtTuning::m_speed)
        .Field("m_ease", &RtTuning::m_ease)
        .Field("m_tags", &RtTuning::m_tags);
}

void RtDifficulty::Reflect(TypeBuilder<RtDifficulty>& b) { b.Field("m_label", &RtDifficulty::m_label); }
// Naming the base is what makes m_label reachable through RtEasy's own type info, ahead of
// m_bonus.
void RtEasy::Reflect(TypeBuilder<RtEasy>& b) { b.Base<RtDifficulty>().Field("m_bonus", &RtEasy::m_bonus); }
void RtHard::Reflect(TypeBuilder<RtHard>& b) { b.Base<RtDifficulty>().Field("m_lives", &RtHard::m_lives); }
void RtOther::Reflect(TypeBuilder<RtOther>& b) { b.Field("m_x", &RtOther::m_x); }
void RtVersioned::Reflect(TypeBuilder<RtVersioned>& b) { b.Field("m_version", &RtVersioned::m_version); }

void RtKitchenSink::Reflect(TypeBuilder<RtKitchenSink>& b) {
    Engine::EnumType<RtEase>({{"Linear", RtEase::Linear}, {"Smooth", RtEase::Smooth}, {"Step", RtEase::Step}});
    // Base brings in m_version from RtVersioned, so it is not listed again here.
    b.Base<RtVersioned>()
        .Field("m_flag", &RtKitchenSink::m_flag)
        .Field("m_count", &RtKitchenSink::m_count)
        .Field("m_big", &RtKitchenSink::m_big)
        .Field("m_small", &RtKitchenSink::m_small)
        .Field("m_ratio", &RtKitchenSink::m_ratio)
        .Field("m_precise", &RtKitchenSink::m_precise)
        .Field("m_title", &RtKitchenSink::m_title)
        .Field("m_ease", &RtKitchenSink::m_ease)
        .Field("m_v2", &RtKitchenSink::m_v2)
        .Field("m_v3", &RtKitchenSink::m_v3)
        .Field("m_v4", &RtKitchenSink::m_v4)
        .Field("m_tint", &RtKitchenSink::m_tint)
        .Field("m_exactTint", &RtKitchenSink::m_exactTint)
        .Field("m_curve", &RtKitchenSink::m_curve)
        .Field("m_delay", &RtKitchenSink::m_delay)
        .Field("m_spawns", &RtKitchenSink::m_spawns)
        .Field("m_ints", &RtKitchenSink::m_ints)
        .Field("m_grid", &RtKitchenSink::m_grid)
        .Field("m_tunings", &RtKitchenSink::m_tunings)
        .Field("m_eases", &RtKitchenSink::m_eases)
        .Field("m_tuning", &RtKitchenSink::m_tuning)
        .Field("m_difficulty", &RtKitchenSink::m_difficulty)
        .Field("m_difficulties", &RtKitchenSink::m_difficulties)
        .Field("m_other", &RtKitchenSink::m_other);
}

void RtArm::Reflect(TypeBuilder<RtArm>& b) { b.Field("m_length", &RtArm::m_length); }

void RtArm::Awake() {
    // m_lengthAtAwake is left out of Reflect and starts at -1, so it shows what Awake saw: a
    // length of 7 set beforehand gives 7, while one set afterwards leaves 0 here.
    m_lengthAtAwake = m_length;
    Journal().push_back(gameObject().name() + ".Awake");
}

void RtHand::Reflect(TypeBuilder<RtHand>& b) {
    b.Field("m_arm", &RtHand::m_arm).Field("m_self", &RtHand::m_self).Field("m_side", &RtHand::m_side);
}

void RtDoor::Reflect(TypeBuilder<RtDoor>& b) {
    // The argument kind of a method follows from its parameter: Open takes an int, Close none,
    // Follow a component and Attach an object.
    b.Field("m_label", &RtDoor::m_label)
        .Method("Open", &RtDoor::Open)
        .Method("Close", &RtDoor::Close)
        .Method("Label", &RtDoor::Label)
        .Method("Push", &RtDoor::Push)
        .Method("Lock", &RtDoor::Lock)
        .Method("Scale", &RtDoor::Scale)
        .Method("Follow", &RtDoor::Follow)
        .Method("Attach", &RtDoor::Attach);
}

// Puts the owning object's name in front, so Open(4) on "Holder" is logged as "Holder.Open(4)".
void RtDoor::Note(const std::string& what) { Journal().push_back(gameObject().name() + "." + what); }
void RtDoor::Open(int times) { Note("Open(" + std::to_string(times) + ")"); }
void RtDoor::Close() { Note("Close"); }
void RtDoor::Label(const std::string& text) { Note("Label(" + text + ")"); }
void RtDoor::Push(const Engine::Vector3& f) {
    // The casts cut towards zero: (1.9, -0.5, 3) is logged as "Push(1,0,3)".
    Note("Push(" + std::to_string(int(f.x)) + "," + std::to_string(int(f.y)) + "," + std::to_string(int(f.z)) + ")");
}
void RtDoor::Lock(bool locked) { Note(locked ? "Lock(true)" : "Lock(false)"); }
// Keeps four characters of the six-decimal text without rounding: 1.5 gives "1.50", 12.25 gives
// "12.2".
void RtDoor::Scale(float factor) { Note("Scale(" + std::to_string(factor).substr(0, 4) + ")"); }
void RtDoor::Follow(RtArm* arm) { Note("Follow(" + (arm ? arm->gameObject().name() : std::string("null")) + ")"); }
void RtDoor::Attach(Engine::Ref<Engine::GameObject> object) {
    Note("Attach(" + (object ? object->name() : std::string("null")) + ")");
}

void RtBody::Reflect(TypeBuilder<RtBody>& b) {
    Engine::EnumType<RtEase>({{"Linear", RtEase::Linear}, {"Smooth", RtEase::Smooth}, {"Step", RtEase::Step}});
    b.Field("m_mass", &RtBody::m_mass)
        .Field("m_ease", &RtBody::m_ease)
        .Field("m_leftArm", &RtBody::m_leftArm)
        .Field("m_head", &RtBody::m_head)
        .Field("m_pivot", &RtBody::m_pivot)
        .Field("m_self", &RtBody::m_self)
        .Field("m_arms", &RtBody::m_arms)
        .Field("m_difficulty", &RtBody::m_difficulty)
        .Field("m_onHit", &RtBody::m_onHit)
        .Field("m_tuning", &RtBody::m_tuning);
}

void RtBody::Awake() { Journal().push_back(gameObject().name() + ".Awake"); }

void FakeAssets::AddConfig(const std::string& guid, std::shared_ptr<Engine::ScriptableAsset> asset) {
    // typeid on the dereferenced base gives the dynamic type, so an RtEasy passed as
    // ScriptableAsset is recorded as RtEasy. The asset must not be null.
    const std::type_index type(typeid(*asset));
    // The void pointer is made from the ScriptableAsset base, so a receiver has to cast back to
    // that base before going to a derived type. Adding a GUID again replaces its entry.
    m_entries.insert_or_assign(guid, Entry{std::static_pointer_cast<void>(asset), type, true});
}

std::shared_ptr<void> FakeAssets::ResolveAsset(std::string_view guid, std::type_index expected, std::string& error) {
    // Counted before the lookup, so failed requests are included.
    ++resolveCount;
    const auto it = m_entries.find(guid);
    if (it == m_entries.end()) {
        error = "no asset with GUID " + std::string(guid);
        return nullptr;
    }
    const Entry& entry = it->second;
    // For an asset type, any configuration entry passes, whatever its concrete type: a request for
    // RtHard gets a stored RtEasy, and narrowing is left to the caller. Other types must match
    // exactly.
    if (Engine::TypeRegistry::IsAssetType(expected) ? !entry.config : entry.type != expected) {
        error = "asset " + std::string(guid) + " is a " + Engine::TypeRegistry::DisplayName(entry.type) + ", not a " +
                Engine::TypeRegistry::DisplayName(expected);
        return nullptr;
    }
    return entry.asset;
}

}  // namespace ReflectTest

// Registered at namespace scope rather than from a Reflect function.
ENGINE_ENUM(ReflectTest::RtSide, {"Left", ReflectTest::RtSide::Left}, {"Right", ReflectTest::RtSide::Right})
ENGINE_RECORD(ReflectTest::RtTuning)
ENGINE_ASSET(ReflectTest::RtDifficulty)
ENGINE_ASSET(ReflectTest::RtEasy)
ENGINE_ASSET(ReflectTest::RtHard)
ENGINE_ASSET(ReflectTest::RtOther)
ENGINE_ASSET(ReflectTest::RtVersioned)
ENGINE_ASSET(ReflectTest::RtKitchenSink)
ENGINE_COMPONENT(ReflectTest::RtArm)
ENGINE_COMPONENT(ReflectTest::RtHand)
ENGINE_COMPONENT(ReflectTest::RtDoor)
ENGINE_COMPONENT(ReflectTest::RtBody)
