/*
 * Exercises a registry of debug option objects, each describing properties and operations through
 * getters, setters and callbacks. Registering an object under a category creates an entry with
 * cached property values, and returns a handle that ends the entry when it is reset or destroyed.
 * Writes go by entry id and property index to the object's setter, after which the cache is read
 * back; otherwise the cache changes only when the object announces it. The lifetime tests destroy
 * the handle, the object and the registry in different orders, since each of them must cope with
 * the others being gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/debug/DebugOptionObject.h"
#include "engine/debug/DebugOptions.h"

using Engine::DebugOptionObject;
using Engine::DebugOptions;
using Engine::DebugValue;

namespace {

// A debug tool's state with one property of each kind; the setters keep their own rules.
struct Tool {
    float scale = 1.0f;
    bool godMode = false;
    std::string playerName = "Ann";
    int difficulty = 1;
    int frame = 7;
    int resets = 0;
    // Declared last so that it is destroyed first, while the fields its getters read still exist.
    DebugOptionObject options{"Tool"};

    // The callbacks capture this, so a Tool has to stay at the address where it was built.
    Tool() {
        // The setter clamps by itself, so a write of 10 ends up as 4. Range takes no property
        // name, so it has to follow directly after the property it describes.
        options.Property<float>("Scale", [this] { return scale; }, [this](float v) { scale = std::clamp(v, 0.0f, 4.0f); })
            .Range(0.0f, 4.0f)
            .Property<bool>("God mode", [this] { return godMode; }, [this](bool v) { godMode = v; })
            .Property<std::string>("Player", [this] { return playerName; },
                                   [this](std::string v) {
                                       // Throwing before the assignment keeps the old name in
                                       // place when a write is refused.
                                       if (v.empty()) throw std::invalid_argument("a player needs a name");
                                       playerName = std::move(v);
                                   })
            .Choice("Difficulty", {"Easy", "Normal", "Hard"}, [this] { return difficulty; },
                    [this](int v) { difficulty = v; })
            .Property<int>("Frame", [this] { return frame; })
            .Operation("Reset", [this] {
                // Counts the runs, so a test can tell a single call from none or two.
                ++resets;
                scale = 1.0f;
            });
    }

    // The lookup result is dereferenced unchecked, so the name has to be one that was added to
    // options.
    std::size_t Index(const char* name) const { return *options.FindProperty(name); }
};

// Returns the value stored in the registry without calling the getter, so a test can see whether
// the cache is stale. The entry has to exist, as the result of Find is not checked.
const DebugValue& Cached(const DebugOptions& registry, DebugOptions::EntryId id, std::size_t property) {
    return registry.Find(id)->values.at(property);
}

}  // namespace

TEST(DebugOptionsTest, CategoriesKeepFirstRegistrationOrderAndGoWithTheirLastEntry) {
    DebugOptions registry;
    DebugOptionObject time("Time"), cheats("Cheats"), camera("Camera");
    auto r1 = registry.Register("Game", time);
    auto r2 = registry.Register("Cheats", cheats);
    auto r3 = registry.Register("Game", camera);
    auto r4 = registry.Register("Cheats", time);  // one object may be listed in several places

    EXPECT_EQ(registry.categories(), (std::vector<std::string>{"Game", "Cheats"}));
    const auto game = registry.EntriesIn("Game");
    ASSERT_EQ(game.size(), 2u);
    EXPECT_EQ(game[0]->object, &time);
    EXPECT_EQ(game[1]->object, &camera);
    EXPECT_EQ(registry.EntriesIn("Cheats").size(), 2u);
    EXPECT_TRUE(registry.EntriesIn("Nothing").empty());

    // The category holds two entries, so both handles have to be reset before its name disappears.
    r2.Reset();
    r4.Reset();
    EXPECT_EQ(registry.categories(), (std::vector<std::string>{"Game"}));
    EXPECT_EQ(registry.size(), 2u);

    // The first handle still lists this object under the same category. Being listed twice is
    // refused there, although another category accepted it, and a refused registration must leave
    // the size at 2.
    EXPECT_THROW((void)registry.Register("Game", time), std::logic_error);
    EXPECT_THROW((void)registry.Register("", cheats), std::invalid_argument);
    EXPECT_EQ(registry.size(), 2u);
}

TEST(DebugOptionsTest, WritesGoThroughTheSettersAndTheCacheReadsTheResultBack) {
    struct Case {
        const char* property;
        DebugValue value;
        DebugValue cached;  // what the registry shows afterwards
        const char* error;  // "logic", "invalid" or null
    };
    // Each case starts from a fresh Tool, so a refused write is expected to show the initial
    // value: 1.0 for the scale, Ann, difficulty 1 or frame 7.
    const Case cases[] = {
        {"Scale", 2.5f, 2.5f, nullptr},
        {"Scale", 10.0f, 4.0f, nullptr},  // clamped by the setter
        {"God mode", true, true, nullptr},
        {"Player", std::string("Bo"), std::string("Bo"), nullptr},
        {"Player", std::string(), std::string("Ann"), "invalid"},  // the setter refuses
        {"Difficulty", 2, 2, nullptr},
        {"Difficulty", 3, 1, "invalid"},                    // no such choice
        {"Scale", std::string("fast"), 1.0f, "invalid"},    // wrong kind
        {"Frame", 9, 7, "logic"},                           // read-only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        Tool tool;
        DebugOptions registry;
        auto registration = registry.Register("Debug", tool.options);
        const auto id = registration.id();
        const std::size_t index = tool.Index(c.property);
        if (!c.error) {
            // A write counts as successful even if the setter stored something else, as with 10
            // becoming 4.
            EXPECT_TRUE(registry.Write(id, index, c.value));
        } else if (std::string(c.error) == "logic") {
            EXPECT_THROW(registry.Write(id, index, c.value), std::logic_error);
        } else {
            EXPECT_THROW(registry.Write(id, index, c.value), std::invalid_argument);
        }
        // Checked after failures too: the cache and the getter must agree whether or not the write
        // went through.
        EXPECT_EQ(Cached(registry, id, index), c.cached);
        EXPECT_EQ(tool.options.Read(index), c.cached);
    }
}

TEST(DebugOptionsTest, ReadOnlyPropertiesHaveNoSetterAndDescriptionsRefuseMistakes) {
    Tool tool;
    const auto& properties = tool.options.properties();
    EXPECT_FALSE(properties[tool.Index("Frame")].writable());
    EXPECT_TRUE(properties[tool.Index("Scale")].writable());
    EXPECT_TRUE(properties[tool.Index("Scale")].hasRange());
    EXPECT_EQ(properties[tool.Index("Difficulty")].choices.size(), 3u);

    EXPECT_THROW(tool.options.Property<int>("Frame", [] { return 0; }), std::invalid_argument);  // name taken
    EXPECT_THROW(tool.options.Property<int>("Empty", {}), std::invalid_argument);                 // no getter
    // A range is refused on a bool property, while the float one above accepts it.
    EXPECT_THROW(tool.options.Property<bool>("Flag", [] { return true; }).Range(0.0f, 1.0f), std::logic_error);
    EXPECT_THROW(tool.options.Choice("None", {}, [] { return 0; }), std::invalid_argument);
    EXPECT_THROW(tool.options.Operation("Reset", [] {}), std::invalid_argument);
    EXPECT_THROW(tool.options.Read(99), std::out_of_range);
}

TEST(DebugOptionsTest, OperationsRunWhenInvokedEvenWhenTheyEndTheirOwnRegistration) {
    Tool tool;
    DebugOptions registry;
    auto registration = registry.Register("Debug", tool.options);
    tool.scale = 3.0f;
    // Running the operation brings the scale from 3 back to 1 and the counter to 1.
    EXPECT_TRUE(registry.Invoke(registration.id(), *tool.options.FindOperation("Reset")));
    EXPECT_EQ(tool.resets, 1);
    EXPECT_EQ(tool.scale, 1.0f);

    // This operation removes its own entry while Invoke is still running it, so Invoke may not
    // rely on the entry once the callback returns.
    tool.options.Operation("Close", [&] { registration.Reset(); });
    // The id is copied beforehand because the handle no longer stands for an entry after the
    // operation.
    const auto id = registration.id();
    EXPECT_TRUE(registry.Invoke(id, *tool.options.FindOperation("Close")));
    EXPECT_EQ(registry.Find(id), nullptr);
    // Index 0 is the Reset operation, but the entry is gone, so Invoke returns false and the
    // counter stays at 1.
    EXPECT_FALSE(registry.Invoke(id, 0));
    EXPECT_EQ(tool.resets, 1);
}

TEST(DebugOptionsTest, CachedValuesChangeOnlyWhenTheObjectSaysSo) {
    Tool tool;
    DebugOptions registry;
    auto registration = registry.Register("Debug", tool.options);
    const auto id = registration.id();
    const std::size_t scale = tool.Index("Scale");
    const std::size_t frame = tool.Index("Frame");

    // Assigning the fields directly bypasses the registry, so nothing tells it to read them again.
    tool.scale = 2.0f;
    tool.frame = 8;
    EXPECT_EQ(Cached(registry, id, scale), DebugValue(1.0f));  // stale until told

    tool.options.NotifyPropertyChanged("Scale");
    EXPECT_EQ(Cached(registry, id, scale), DebugValue(2.0f));
    EXPECT_EQ(Cached(registry, id, frame), DebugValue(7));  // only the named one is read again

    tool.options.propertyChanged.Invoke("");  // any of them
    EXPECT_EQ(Cached(registry, id, frame), DebugValue(8));

    EXPECT_THROW(tool.options.NotifyPropertyChanged("Speed"), std::invalid_argument);

    // A property added after registration gets its value on the next refresh.
    int lives = 3;
    tool.options.Property<int>("Lives", [&] { return lives; });
    tool.options.NotifyPropertyChanged("Lives");
    EXPECT_EQ(Cached(registry, id, tool.Index("Lives")), DebugValue(3));
}

TEST(DebugOptionsTest, EntriesLastAsLongAsTheirRegistrationAndTheirObject) {
    DebugOptions registry;
    Tool kept;
    {
        Tool tool;
        auto registration = registry.Register("Debug", tool.options);
        EXPECT_TRUE(registration.active());
        // A registration listens to its object through exactly one handler, which makes a
        // forgotten unsubscribe visible as a wrong count.
        EXPECT_EQ(tool.options.propertyChanged.HandlerCount(), 1u);
        // Moving the handle hands over the entry rather than ending it, so the registry still
        // holds one.
        DebugOptions::Registration moved = std::move(registration);
        EXPECT_FALSE(registration.active());  // NOLINT(bugprone-use-after-move): moved-from is inert
        EXPECT_TRUE(moved.active());
        EXPECT_EQ(registry.size(), 1u);
        moved = registry.Register("Other", kept.options);  // the old entry goes as the handle is reused
        EXPECT_EQ(registry.size(), 1u);
        EXPECT_EQ(registry.categories(), (std::vector<std::string>{"Other"}));
        EXPECT_EQ(tool.options.propertyChanged.HandlerCount(), 0u);
    }
    // The handle was declared after the Tool in that block, so it was destroyed first and took the
    // second object's entry and handler with it.
    EXPECT_EQ(registry.size(), 0u);
    EXPECT_EQ(kept.options.propertyChanged.HandlerCount(), 0u);

    // The object goes first: its entry goes with it instead of pointing at freed memory.
    std::optional<DebugOptions::Registration> outliving;
    DebugOptions::EntryId id = 0;
    {
        Tool tool;
        outliving = registry.Register("Debug", tool.options);
        // Taken while the entry is alive, to look it up after the object has gone.
        id = outliving->id();
    }
    EXPECT_EQ(registry.Find(id), nullptr);
    EXPECT_TRUE(registry.categories().empty());
    // An id without an entry makes Write return false instead of throwing.
    EXPECT_FALSE(registry.Write(id, 0, 1.0f));
    // Ending a handle whose entry has already disappeared must be harmless.
    outliving.reset();

    // The registry goes first: ending the registration later is harmless.
    auto shortLived = std::make_unique<DebugOptions>();
    auto registration = shortLived->Register("Debug", kept.options);
    shortLived.reset();
    EXPECT_FALSE(registration.active());
    // A handler left behind by the destroyed registry would be called here.
    kept.options.NotifyPropertyChanged();
    registration.Reset();
}
