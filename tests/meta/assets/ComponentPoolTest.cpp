/*
 * Checks a pool that hands out copies of a prototype image and takes them back for reuse. Rent
 * prefers returned stock and clones the prototype when there is none; Return switches an instance
 * off and queues it. The prototype carries a probe component with plain fields and references into
 * and out of its own tree, so a copy can be checked for remapped references and for waking after
 * its fields were set. Refusals and destroyed stock are covered last.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Color.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "meta/assets/ImagePool.h"
#include "support/EngineFixture.h"

namespace {

// Remembers what it held when it woke, to show a copy wakes with its fields set.
class PoolProbe : public Engine::Component {
public:
    // Lists the fields a copy should receive. countWhenAwake and awakeCalls are not listed, so in
    // a copy they tell about its own waking.
    static void Reflect(Engine::TypeBuilder<PoolProbe>& builder) {
        builder.Field("m_count", &PoolProbe::m_count)
            .Field("m_label", &PoolProbe::m_label)
            .Field("m_child", &PoolProbe::m_child)
            .Field("m_outside", &PoolProbe::m_outside)
            .Field("m_image", &PoolProbe::m_image);
    }

    int m_count = 0;
    std::string m_label;
    Engine::Ref<Engine::GameObject> m_child;
    Engine::Ref<Engine::GameObject> m_outside;
    Engine::Ref<Engine::Image> m_image;
    // Starts at a value that neither the default count of 0 nor the prototype's 7 can produce, so
    // a copy that never woke stands out.
    int countWhenAwake = -1;
    int awakeCalls = 0;

protected:
    void Awake() override {
        countWhenAwake = m_count;
        ++awakeCalls;
    }
};

// Not registered: the cloner cannot make another one.
class Unregistered : public Engine::Component {};

}  // namespace

// Makes the type known to the cloner by name. Unregistered has no such line, which is what the
// refusal test relies on.
ENGINE_COMPONENT(PoolProbe)

namespace {

using Zarvo::Meta::Core::ImagePool;

class ComponentPoolTest : public Tests::EngineFixture {
protected:
    ComponentPoolTest() {
        Engine::GameObject& coins = Create("Coins");
        Engine::GameObject& proto = Create("Coin", &coins);
        image = &proto.AddComponent<Engine::Image>();
        image->SetColor(Engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
        image->rectTransform().SetSizeDelta({40.0f, 30.0f});
        Engine::GameObject& glow = Create("Glow", &proto);
        // An inactive child shows whether a copy keeps the active state of its children while its
        // root is switched on.
        glow.SetActive(false);
        outside = &Create("Elsewhere");
        probe = &proto.AddComponent<PoolProbe>();
        // Set after the component was added; the 7 expected in a copy's countWhenAwake must
        // therefore come from copying, not from the class default.
        probe->m_count = 7;
        probe->m_label = "coin";
        probe->m_child = Engine::Ref<Engine::GameObject>(&glow);
        probe->m_outside = Engine::Ref<Engine::GameObject>(outside);
        probe->m_image = Engine::Ref<Engine::Image>(image);
        proto.SetActive(false);  // prototypes usually wait hidden

        pool = &Create("Pool").AddComponent<ImagePool>();
        pool->SetProto(*image);
    }

    Engine::Image* image = nullptr;
    PoolProbe* probe = nullptr;
    Engine::GameObject* outside = nullptr;
    ImagePool* pool = nullptr;
};

TEST_F(ComponentPoolTest, AnEmptyPoolRentsAnActiveCopyOfThePrototypeBesideIt) {
    Engine::Image& rented = pool->Rent();
    Engine::GameObject& copy = rented.gameObject();

    EXPECT_NE(&rented, image);
    EXPECT_EQ(copy.parent(), image->gameObject().parent()) << "a sibling of the prototype";
    EXPECT_EQ(copy.name(), "Coin");
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_EQ(rented.color(), image->color());
    EXPECT_EQ(rented.rectTransform().sizeDelta(), Engine::Vector2(40.0f, 30.0f));

    auto* copiedProbe = copy.GetComponent<PoolProbe>();
    ASSERT_NE(copiedProbe, nullptr);
    EXPECT_EQ(copiedProbe->m_label, "coin");
    EXPECT_EQ(copiedProbe->countWhenAwake, 7) << "woke with its fields set";
    EXPECT_EQ(copiedProbe->awakeCalls, 1);
    ASSERT_EQ(copy.childCount(), 1u);
    EXPECT_FALSE(copy.child(0).activeSelf());
    // A plain copy of the reference would still point at the prototype's own Glow.
    EXPECT_EQ(copiedProbe->m_child.Get(), &copy.child(0)) << "in-tree references point into the copy";
    EXPECT_EQ(copiedProbe->m_image.Get(), &rented);
    EXPECT_EQ(copiedProbe->m_outside.Get(), outside) << "references outside the copy are kept";
    EXPECT_FALSE(image->gameObject().activeSelf()) << "the prototype is left alone";
}

TEST_F(ComponentPoolTest, AReturnedInstanceIsDeactivatedAndRentedAgainBeforeAnyNewCopy) {
    Engine::Image& first = pool->Rent();
    Engine::Image& second = pool->Rent();
    EXPECT_NE(&first, &second);
    // Counted with both copies already present, so any further copy would raise the number.
    const std::size_t siblings = image->gameObject().parent()->childCount();

    // Returned in the opposite order to renting, so that the queue order can be told from the
    // order of creation.
    pool->Return(second);
    pool->Return(first);
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_FALSE(second.gameObject().activeSelf());
    EXPECT_EQ(pool->Count(), 2u);

    EXPECT_EQ(&pool->Rent(), &second) << "oldest return first";
    EXPECT_TRUE(second.gameObject().activeSelf());
    EXPECT_EQ(&pool->Rent(), &first);
    EXPECT_EQ(pool->Count(), 0u);
    EXPECT_EQ(image->gameObject().parent()->childCount(), siblings) << "no new copy was made";
}

TEST_F(ComponentPoolTest, MisuseIsRefusedAndDestroyedStockIsSkipped) {
    Engine::Image& rented = pool->Rent();
    pool->Return(rented);
    EXPECT_THROW(pool->Return(rented), std::invalid_argument);

    // Destroyed while it waits in the pool. The stock count must drop to 0 and the next Rent must
    // make a new copy instead of handing out a dead one.
    Engine::DestroyImmediate(rented.gameObject());
    EXPECT_EQ(pool->Count(), 0u);
    Engine::Image& fresh = pool->Rent();
    EXPECT_TRUE(fresh.gameObject().activeSelf());

    // No prototype was set and nothing is in stock, so there is nothing to rent or copy.
    ImagePool& empty = Create("EmptyPool").AddComponent<ImagePool>();
    EXPECT_THROW(empty.Rent(), std::logic_error);

    // A prototype the cloner cannot copy: refused by name, and nothing of the copy stays.
    pool->Clear();
    // Placed on the child, so the refusal comes from inside the tree and a partly built copy would
    // be left if it were not removed.
    image->gameObject().child(0).AddComponent<Unregistered>();
    const std::size_t siblings = image->gameObject().parent()->childCount();
    try {
        pool->Rent();
        ADD_FAILURE() << "expected a refusal";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Unregistered is not registered"), std::string::npos) << e.what();
    }
    // The same number of siblings means that no half-made copy stays beside the prototype.
    EXPECT_EQ(image->gameObject().parent()->childCount(), siblings);
}

}  // namespace
