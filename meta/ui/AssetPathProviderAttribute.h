#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Zarvo::Meta::Core {

// Marks a class of panel keys: which of its keys go under the messages root and which under the HUD
// root. Declaring one registers the class, so the UI manager finds every key provider linked into the
// program:
//   namespace { const AssetPathProviderAttribute g_uiPanels{"UIPanels", &UIPanels::IsMessageBoard, &UIPanels::IsHud}; }
class AssetPathProviderAttribute {
public:
    using Predicate = bool (*)(std::string_view panelId);

    AssetPathProviderAttribute(std::string typeName, Predicate isMessageBoard, Predicate isHud);
    ~AssetPathProviderAttribute();
    AssetPathProviderAttribute(const AssetPathProviderAttribute&) = delete;
    AssetPathProviderAttribute& operator=(const AssetPathProviderAttribute&) = delete;

    const std::string& TypeName() const { return m_typeName; }
    bool IsMessageBoard(std::string_view panelId) const { return m_isMessageBoard && m_isMessageBoard(panelId); }
    bool IsHud(std::string_view panelId) const { return m_isHud && m_isHud(panelId); }

    // Every declared provider, in declaration order within a file (across files as the linker has it).
    static std::vector<const AssetPathProviderAttribute*> All();

private:
    std::string m_typeName;
    Predicate m_isMessageBoard;
    Predicate m_isHud;
};

}  // namespace Zarvo::Meta::Core
