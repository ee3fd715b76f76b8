#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Range.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EditorEvent.h"
#include "engine/reflect/IAssetResolver.h"
#include "engine/reflect/ScriptableAsset.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

// Small registered types shared by the reflection and prefab tests. Their names carry an "Rt" prefix so they
// cannot collide with the game's own registrations.
namespace ReflectTest {

// Every call an RtDoor receives and every Awake, in order; tests clear it.
std::vector<std::string>& Journal();

enum class RtEase { Linear, Smooth, Step = 5 };
enum class RtSide { Left = 1, Right = 2 };

struct RtTuning {
    int m_level = 0;
    float m_speed = 1.0f;
    RtEase m_ease = RtEase::Linear;
    std::vector<std::string> m_tags;

    bool operator==(const RtTuning&) const = default;
    static void Reflect(Engine::TypeBuilder<RtTuning>& b);
};

// Configuration assets: an abstract base with two concrete kinds, an unrelated kind, and one with every field kind.
class RtDifficulty : public Engine::ScriptableAsset {
public:
    virtual int Level() const = 0;
    std::string m_label;
    static void Reflect(Engine::TypeBuilder<RtDifficulty>& b);
};

class RtEasy : public RtDifficulty {
public:
    int Level() const override { return 1; }
    float m_bonus = 0.0f;
    static void Reflect(Engine::TypeBuilder<RtEasy>& b);
};

class RtHard : public RtDifficulty {
public:
    int Level() const override { return 3; }
    int m_lives = 1;
    static void Reflect(Engine::TypeBuilder<RtHard>& b);
};

class RtOther : public Engine::ScriptableAsset {
public:
    int m_x = 0;
    static void Reflect(Engine::TypeBuilder<RtOther>& b);
};

class RtVersioned : public Engine::ScriptableAsset {
public:
    int m_version = 1;
    static void Reflect(Engine::TypeBuilder<RtVersioned>& b);
};

class RtKitchenSink : public RtVersioned {
public:
    bool m_flag = false;
    int m_count = 0;
    std::int64_t m_big = 0;
    std::uint8_t m_small = 0;
    float m_ratio = 0.0f;
    double m_precise = 0.0;
    std::string m_title;
    RtEase m_ease = RtEase::Linear;
    Engine::Vector2 m_v2{0.0f};
    Engine::Vector3 m_v3{0.0f};
    Engine::Vector4 m_v4{0.0f};
    Engine::Color m_tint;
    Engine::Color m_exactTint;
    Engine::AnimationCurve m_curve;
    Engine::FloatRange m_delay;
    Engine::IntRange m_spawns;
    std::vector<int> m_ints;
    std::vector<std::vector<float>> m_grid;
    std::vector<RtTuning> m_tunings;
    std::vector<RtEase> m_eases;
    RtTuning m_tuning;
    std::shared_ptr<RtDifficulty> m_difficulty;
    std::vector<std::shared_ptr<RtDifficulty>> m_difficulties;
    std::shared_ptr<RtOther> m_other;

    static void Reflect(Engine::TypeBuilder<RtKitchenSink>& b);
};

// Components.
class RtArm : public Engine::Component {
public:
    int m_length = 0;
    int m_lengthAtAwake = -1;
    static void Reflect(Engine::TypeBuilder<RtArm>& b);

protected:
    void Awake() override;
};

// Refers to the arm it belongs to, from inside the arm prefab.
class RtHand : public Engine::Component {
public:
    Engine::Ref<RtArm> m_arm;
    Engine::Ref<Engine::GameObject> m_self;
    RtSide m_side = RtSide::Left;
    static void Reflect(Engine::TypeBuilder<RtHand>& b);
};

class RtDoor : public Engine::Component {
public:
    std::string m_label = "door";
    static void Reflect(Engine::TypeBuilder<RtDoor>& b);

    void Open(int times);
    void Close();
    void Label(const std::string& text);
    void Push(const Engine::Vector3& force);
    void Lock(bool locked);
    void Scale(float factor);
    void Follow(RtArm* arm);
    void Attach(Engine::Ref<Engine::GameObject> object);

private:
    void Note(const std::string& what);
};

class RtBody : public Engine::Component {
public:
    float m_mass = 1.0f;
    RtEase m_ease = RtEase::Linear;
    Engine::Ref<RtArm> m_leftArm;
    Engine::Ref<Engine::GameObject> m_head;
    Engine::Ref<Engine::Transform> m_pivot;
    Engine::Ref<RtBody> m_self;
    std::vector<Engine::Ref<RtArm>> m_arms;
    std::shared_ptr<RtDifficulty> m_difficulty;
    Engine::EditorEvent m_onHit;
    RtTuning m_tuning;
    static void Reflect(Engine::TypeBuilder<RtBody>& b);

protected:
    void Awake() override;
};

// Assets by GUID for the tests: configuration assets are handed out as their ScriptableAsset base, anything
// else (prefabs) by exact type, as the asset database does.
class FakeAssets : public Engine::IAssetResolver {
public:
    void AddConfig(const std::string& guid, std::shared_ptr<Engine::ScriptableAsset> asset);
    template <class T>
    void Add(const std::string& guid, std::shared_ptr<T> asset) {
        m_entries.insert_or_assign(guid,
                                   Entry{std::static_pointer_cast<void>(asset), std::type_index(typeid(T)), false});
    }

    std::shared_ptr<void> ResolveAsset(std::string_view guid, std::type_index expected, std::string& error) override;

    int resolveCount = 0;

private:
    struct Entry {
        std::shared_ptr<void> asset;
        std::type_index type = typeid(void);
        bool config = false;
    };
    std::map<std::string, Entry, std::less<>> m_entries;
};

}  // namespace ReflectTest
