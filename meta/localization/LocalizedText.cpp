/*
 * Keeps the Text on an object in step with a term and the manager's current language. A new term,
 * manager or language, as well as Awake and OnEnable, leads to Apply, which rewrites the text. The
 * LanguageChanged subscription follows the enabled state, and m_subscribed keeps adding and
 * removing the handler in pairs.
 */
#include "meta/localization/LocalizedText.h"

#include <memory>
#include <utility>

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "meta/localization/LocalizationManager.h"

namespace Zarvo::Meta::Core {

void LocalizedText::Reflect(Engine::TypeBuilder<LocalizedText>& builder) {
    builder.Field("m_term", &LocalizedText::m_term).Method("SetTerm", &LocalizedText::SetTerm);
}

// OnDisable, which also runs on destruction, has let go of the manager by now.
LocalizedText::~LocalizedText() = default;

void LocalizedText::Inject(Engine::DiContainer& container) {
    std::shared_ptr<LocalizationManager> manager = container.TryResolve<LocalizationManager>();
    SetManager(manager.get());
}

void LocalizedText::SetManager(LocalizationManager* manager) {
    if (manager == m_manager) return;
    // Has to come before m_manager changes, because Unsubscribe removes the handler from the
    // manager it points to.
    Unsubscribe();
    m_manager = manager;
    // A disabled text only stores the manager here; OnEnable subscribes later.
    if (isActiveAndEnabled()) Subscribe();
    Apply();
}

void LocalizedText::SetTerm(std::string term) {
    m_term = std::move(term);
    Apply();
}

void LocalizedText::SetLabel(Engine::Text& label, const std::string& term) {
    if (LocalizedText* localized = label.GetComponent<LocalizedText>()) {
        // Text set directly on such a label would be overwritten by the next Apply, so the term is
        // changed instead.
        localized->SetTerm(term);
    } else {
        label.SetText(term);
    }
}

std::string LocalizedText::LabelTerm(const Engine::Text& label) {
    if (const LocalizedText* localized = label.GetComponent<LocalizedText>()) return localized->Term();
    return label.text();
}

void LocalizedText::Awake() { Apply(); }

void LocalizedText::OnEnable() {
    Subscribe();
    // The language may have changed while this was disabled and not listening.
    Apply();
}

void LocalizedText::OnDisable() { Unsubscribe(); }

void LocalizedText::Apply() {
    Engine::Text* text = GetComponent<Engine::Text>();
    if (!text) return;
    text->SetText(m_manager ? m_manager->Translate(m_term) : m_term);
}

void LocalizedText::OnLanguageChanged(const std::string& /*language*/) { Apply(); }

void LocalizedText::Subscribe() {
    if (m_subscribed || !m_manager) return;
    m_manager->LanguageChanged.Add(this, &LocalizedText::OnLanguageChanged);
    m_subscribed = true;
}

void LocalizedText::Unsubscribe() {
    if (!m_subscribed || !m_manager) return;
    m_manager->LanguageChanged.Remove(this, &LocalizedText::OnLanguageChanged);
    m_subscribed = false;
}

}  // namespace Zarvo::Meta::Core

ENGINE_COMPONENT(Zarvo::Meta::Core::LocalizedText)
