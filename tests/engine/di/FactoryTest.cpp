/*
 * Checks that factories bound in a container build objects from Create's arguments and take
 * collaborators from the right container. Bullet receives its clock through Inject, and Crate
 * receives the container in its constructor, so both record where they were made. Later tests
 * resolve one factory through a parent and a child container, and replace a factory type by a
 * derived one behind the same request.
 */
#include "engine/di/Factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/di/DiContainer.h"

using Engine::DiContainer;
using Engine::Factory;

namespace {

// The two implementations read 7 and 9, which lets a test tell which container a clock came from.
struct IClock {
    virtual ~IClock() = default;
    virtual int now() const = 0;
};
struct FixedClock : IClock {
    int now() const override { return 7; }
};
struct OtherClock : IClock {
    int now() const override { return 9; }
};

// Arguments from Create, collaborators from the container.
struct Bullet {
    Bullet(int damage, std::string name) : damage(damage), name(std::move(name)) {}
    void Inject(DiContainer& container) {
        ++injections;
        clock = container.Resolve<IClock>();
    }
    int damage;
    std::string name;
    // Counts calls, so that an object injected twice by its factory would show up as 2.
    int injections = 0;
    std::shared_ptr<IClock> clock;
};
using BulletFactory = Factory<Bullet, int, std::string>;

struct Crate {
    // Takes the container ahead of Create's own argument, so a call of Create(4) has to supply
    // both.
    Crate(DiContainer& container, int size) : madeWith(&container), size(size) {}
    DiContainer* madeWith;
    int size;
};

enum class CommandType { Sequence, Parallel, Other };
struct Command {
    virtual ~Command() = default;
    virtual std::string kind() const = 0;
};
struct SequenceCommand : Command {
    std::string kind() const override { return "sequence"; }
};
struct ParallelCommand : Command {
    std::string kind() const override { return "parallel"; }
};

// The factory other code asks for; its creation is delegated to a derived one.
struct CommandsFactory : Factory<Command, CommandType> {
    using Factory::Factory;
    // Returns null, so a command coming back proves that the derived factory answered.
    std::shared_ptr<Command> Create(CommandType) override { return nullptr; }
};
struct CustomCommandsFactory : CommandsFactory {
    using CommandsFactory::CommandsFactory;
    std::shared_ptr<Command> Create(CommandType type) override {
        switch (type) {
            // Looked up at each call, so Factory<SequenceCommand> needs a binding of its own that
            // this factory's container can reach. The Parallel case builds its command directly
            // and needs none.
            case CommandType::Sequence: return container().Resolve<Factory<SequenceCommand>>()->Create();
            case CommandType::Parallel: return std::make_shared<ParallelCommand>();
            default: return nullptr;
        }
    }
};

}  // namespace

TEST(FactoryTest, CreateBuildsFromTheArgumentsAndInjectsEachNewObject) {
    DiContainer container("project");
    container.Bind<IClock>().To<FixedClock>().AsSingle();
    container.BindFactory<Bullet, BulletFactory>();
    container.BindFactory<Crate, Factory<Crate, int>>();

    const auto factory = container.Resolve<BulletFactory>();
    const auto first = factory->Create(3, "pellet");
    const auto second = factory->Create(5, "slug");
    EXPECT_NE(first, second);
    EXPECT_EQ(first->damage, 3);
    EXPECT_EQ(first->name, "pellet");
    EXPECT_EQ(second->damage, 5);
    EXPECT_EQ(first->injections, 1);
    // A single binding gives out one clock, so equal pointers show that the bullet was injected
    // from this container.
    EXPECT_EQ(first->clock, container.Resolve<IClock>());

    const auto crate = container.Resolve<Factory<Crate, int>>()->Create(4);
    EXPECT_EQ(crate->size, 4);
    EXPECT_EQ(crate->madeWith, &container);
}

TEST(FactoryTest, ABoundFactoryCreatesThroughTheContainerItWasResolvedFrom) {
    DiContainer project("project");
    project.Bind<IClock>().To<FixedClock>().AsSingle();
    project.BindFactory<Bullet, BulletFactory>();
    auto scene = project.CreateSubContainer("scene 'Boot'");
    scene->Bind<IClock>().To<OtherClock>().AsSingle();

    // The binding is found in project, but the factory creates through scene, so the bullet gets
    // OtherClock and reads 9.
    EXPECT_EQ(scene->Resolve<BulletFactory>()->Create(1, "a")->clock->now(), 9);
    EXPECT_EQ(project.Resolve<BulletFactory>()->Create(1, "a")->clock->now(), 7);
    EXPECT_EQ(&scene->Resolve<BulletFactory>()->container(), scene.get());

    // Bound as an ordinary single, a factory belongs to the container holding the binding.
    DiContainer plain("project");
    plain.Bind<IClock>().To<FixedClock>().AsSingle();
    plain.Bind<BulletFactory>().AsSingle();
    auto child = plain.CreateSubContainer("scene 'Boot'");
    child->Bind<IClock>().To<OtherClock>().AsSingle();
    // The single factory belongs to plain, so the child's OtherClock is not consulted and the
    // bullet reads 7.
    EXPECT_EQ(child->Resolve<BulletFactory>()->Create(1, "a")->clock->now(), 7);
}

TEST(FactoryTest, AFactoryCanHandItsCreationToADerivedFactory) {
    DiContainer container("project");
    // Needed by the Sequence case of CustomCommandsFactory, which resolves this factory when asked
    // for that command.
    container.BindFactory<SequenceCommand, Factory<SequenceCommand>>();
    container.BindFactory<Command, CommandsFactory, CustomCommandsFactory>();

    const auto factory = container.Resolve<CommandsFactory>();
    EXPECT_EQ(factory->Create(CommandType::Sequence)->kind(), "sequence");
    EXPECT_EQ(factory->Create(CommandType::Parallel)->kind(), "parallel");
    EXPECT_EQ(factory->Create(CommandType::Other), nullptr);
}
