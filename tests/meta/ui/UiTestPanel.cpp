/*
 * Defines the test panel's journal pointer and registers the panel as a component reflected
 * through UIPanel.
 */
#include "engine/reflect/TypeBuilder.h"
#include "tests/meta/ui/UiFixture.h"

namespace Tests {

std::vector<std::string>* UiTestPanel::Journal = nullptr;

void UiTestPanel::Reflect(Engine::TypeBuilder<UiTestPanel>& builder) { builder.Base<Zarvo::Meta::Core::UIPanel>(); }

}  // namespace Tests

ENGINE_COMPONENT(Tests::UiTestPanel)
