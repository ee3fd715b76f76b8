/*
 * Checks how the registry finds types by name or C++ type, how a TypeInfo exposes inherited
 * fields, casts, creation and method calls, and how clashing registrations are reported. Most of
 * the subjects come from the shared reflection test types. Some tests register names or enums of
 * their own through static calls and do not remove them, so they use types and names kept for that
 * purpose.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "tests/engine/reflect/ReflectTestTypes.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace ReflectTest;
using Engine::TypeKind;
using Engine::TypeRegistry;

// Is never registered, which shows that DisplayName also works for types the registry does not
// know.
struct UnregisteredThing {};

TEST(TypeRegistryTest, TypesAreFoundByUnqualifiedNameAndByType) {
    const Engine::TypeInfo* arm = TypeRegistry::Find("RtArm");
    ASSERT_NE(arm, nullptr);
    // Both lookups give the same pointer, so type infos can be compared by address.
    EXPECT_EQ(arm, TypeRegistry::Find<RtArm>());
    EXPECT_EQ(arm->kind(), TypeKind::Component);
    // Only the unqualified name is a key; with its namespace in front the lookup returns null and
    // does not throw.
    EXPECT_EQ(TypeRegistry::Find("ReflectTest::RtArm"), nullptr);
    EXPECT_EQ(TypeRegistry::Find("RtTuning")->kind(), TypeKind::Record);
    EXPECT_EQ(TypeRegistry::Find("RtEasy")->kind(), TypeKind::Asset);
    EXPECT_TRUE(TypeRegistry::IsAssetType(typeid(RtDifficulty)));
    EXPECT_FALSE(TypeRegistry::IsAssetType(typeid(RtArm)));
    // The engine's own types are always there, for references and editor events.
    EXPECT_EQ(TypeRegistry::Find("Transform"), TypeRegistry::Find<Engine::Transform>());
    EXPECT_NE(TypeRegistry::Find("GameObject")->FindMethod("SetActive"), nullptr);
}

TEST(TypeRegistryTest, DerivedTypesSeeTheirBaseFieldsAndMethodsAndAreA) {
    const Engine::TypeInfo* easy = TypeRegistry::Find<RtEasy>();
    const Engine::TypeInfo* difficulty = TypeRegistry::Find<RtDifficulty>();
    ASSERT_TRUE(easy && difficulty);
    EXPECT_EQ(easy->base(), difficulty);
    EXPECT_TRUE(easy->IsA(*difficulty));
    EXPECT_FALSE(difficulty->IsA(*easy));
    // RtDifficulty has a pure virtual Level, so no instance of it can be made, yet it still has a
    // type info to serve as a base.
    EXPECT_FALSE(difficulty->creatable());
    EXPECT_TRUE(easy->creatable());

    RtEasy object;
    void* self = easy->Cast(object);
    // The field belongs to the base, but is found through the derived type. Its access function
    // returns an untyped address, so the cast to std::string must match the declared type of
    // m_label.
    const Engine::FieldInfo* label = easy->FindField("m_label", self);
    ASSERT_NE(label, nullptr);
    *static_cast<std::string*>(label->access(self)) = "via base";
    EXPECT_EQ(object.m_label, "via base");

    const auto all = easy->AllFields(static_cast<void*>(easy->Cast(object)));
    // Base fields come before the type's own, so m_label is at index 0 and m_bonus at index 1.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].first->name, "m_label");
    EXPECT_EQ(all[1].first->name, "m_bonus");
}

TEST(TypeRegistryTest, DisplayNamesAreReadable) {
    EXPECT_EQ(TypeRegistry::DisplayName(typeid(RtHard)), "RtHard");
    EXPECT_EQ(TypeRegistry::DisplayName(typeid(UnregisteredThing)), "UnregisteredThing");
    EXPECT_EQ(Engine::UnqualifiedTypeName("Game::Meta::Nail"), "Nail");
}

struct DuplicateA {};
struct DuplicateB {};
// Adds no fields or methods; the duplicate-name test needs only a name and a type.
void BuildNothing(Engine::TypeInfo&) {}

// Registering the same name and type twice is harmless. A second type under that name is accepted
// by Register too, and the clash surfaces as an exception from Find, where a caller can catch it;
// one thrown during static initialisation would end the program.
TEST(TypeRegistryTest, TwoTypesUnderOneNameFailOnLookup) {
    TypeRegistry::Register("RtDuplicateName", typeid(DuplicateA), TypeKind::Record, &BuildNothing);
    TypeRegistry::Register("RtDuplicateName", typeid(DuplicateA), TypeKind::Record, &BuildNothing);
    EXPECT_NO_THROW(TypeRegistry::Find("RtDuplicateName"));
    TypeRegistry::Register("RtDuplicateName", typeid(DuplicateB), TypeKind::Record, &BuildNothing);
    EXPECT_THROW(TypeRegistry::Find("RtDuplicateName"), std::logic_error);
}

TEST(TypeRegistryTest, EnumNamesAreRegisteredOnceWithOneTable) {
    enum class Local { A, B };
    Engine::EnumType<Local>({{"A", Local::A}, {"B", Local::B}});
    EXPECT_NO_THROW(Engine::EnumType<Local>({{"A", Local::A}, {"B", Local::B}}));
    // "Bee" clashes with the first table and is rejected. The checks below then still find "B" as
    // 1, so the failed call did not change what was registered.
    EXPECT_THROW(Engine::EnumType<Local>({{"A", Local::A}, {"Bee", Local::B}}), std::logic_error);
    const Engine::EnumInfo* info = TypeRegistry::FindEnum(typeid(Local));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ValueOf("B"), 1);
    EXPECT_EQ(*info->NameOf(0), "A");
    EXPECT_EQ(info->NameList(), "A, B");
}

class TypeRegistryComponentTest : public Tests::EngineFixture {};

TEST_F(TypeRegistryComponentTest, ComponentTypesCreateAndCastTheirInstances) {
    Engine::GameObject& go = Create("Holder");
    const Engine::TypeInfo* door = TypeRegistry::Find("RtDoor");
    // AddTo returns the component it attached, the same one that GetComponent finds, and the
    // object keeps it.
    Engine::Component* created = door->AddTo(go);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(go.GetComponent<RtDoor>(), created);
    EXPECT_NE(door->Cast(*created), nullptr);
    // Casting to a type the instance does not have gives null, so a Cast result needs a check when
    // the type is uncertain.
    EXPECT_EQ(TypeRegistry::Find("RtArm")->Cast(*created), nullptr);
    // AddTo can refuse: for Transform it returns null here instead of a component.
    EXPECT_EQ(TypeRegistry::Find("Transform")->AddTo(go), nullptr);

    const Engine::MethodInfo* open = door->FindMethod("Open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->arg, Engine::ArgKind::Int);
    EXPECT_EQ(door->FindMethod("Close")->arg, Engine::ArgKind::None);
    EXPECT_EQ(door->FindMethod("Follow")->arg, Engine::ArgKind::Component);
    EXPECT_EQ(door->FindMethod("Attach")->arg, Engine::ArgKind::Object);
    // Drops lines left by earlier tests. RtDoor does not override Awake, so the invoke below is
    // the only source of the expected line.
    Journal().clear();
    open->invoke(*created, Engine::MethodArg(4));
    EXPECT_EQ(Journal(), std::vector<std::string>{"Holder.Open(4)"});
}

}  // namespace
