#pragma once

#include <string>
#include <utility>

namespace Engine {

// Base of configuration assets: plain data classes read from content JSON, registered with
// ENGINE_ASSET(Type). The loader stamps the GUID and the address (name) it found the asset under.
class ScriptableAsset {
public:
    ScriptableAsset() = default;
    ScriptableAsset(const ScriptableAsset&) = default;
    ScriptableAsset& operator=(const ScriptableAsset&) = default;
    virtual ~ScriptableAsset();

    const std::string& guid() const { return m_guid; }
    const std::string& name() const { return m_name; }
    void SetGuid(std::string guid) { m_guid = std::move(guid); }
    void SetName(std::string name) { m_name = std::move(name); }

private:
    std::string m_guid;
    std::string m_name;
};

}  // namespace Engine
