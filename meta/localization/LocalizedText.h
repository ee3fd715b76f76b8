#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace Engine {
class DiContainer;
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::Core {

class LocalizationManager;

// Shows a term, translated into the current language, in the Text on its object, and follows language
// changes while enabled. A term without a translation shows as it is, so plain messages pass through.
// Without a localization manager (not injected) the term itself is shown. The manager is project-wide
// and outlives every text.
class LocalizedText : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<LocalizedText>& builder);
    ~LocalizedText() override;

    void Inject(Engine::DiContainer& container) override;
    void SetManager(LocalizationManager* manager);

    const std::string& Term() const { return m_term; }
    void SetTerm(std::string term);

    // Shows `term` on a label: through its LocalizedText when it has one, as plain text otherwise.
    static void SetLabel(Engine::Text& label, const std::string& term);
    // What a label shows before translation: its LocalizedText's term, or its text.
    static std::string LabelTerm(const Engine::Text& label);

    std::string m_term;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
    void OnLanguageChanged(const std::string& language);
    void Subscribe();
    void Unsubscribe();

    LocalizationManager* m_manager = nullptr;
    bool m_subscribed = false;
};

}  // namespace Zarvo::Meta::Core
