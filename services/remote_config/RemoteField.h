#pragma once

#include <any>
#include <string>
#include <string_view>

namespace Game {

// The tag on one remotely tunable field: the remote key it answers to and how the remote text is
// turned into a value for the field. A configuration class lists its tagged fields, each with its tag,
// in its RemoteFieldTable.
class RemoteField {
public:
    explicit RemoteField(std::string name);
    virtual ~RemoteField();
    RemoteField(const RemoteField&) = default;
    RemoteField& operator=(const RemoteField&) = default;

    // The remote key.
    const std::string& Name() const { return m_name; }

    // True with the parsed value in `convertedValue` when `stringValue` parses; false otherwise, with
    // the parser's failure value (which callers do not assign).
    virtual bool TryParse(std::string_view stringValue, std::any& convertedValue) const = 0;

private:
    std::string m_name;
};

}  // namespace Game
