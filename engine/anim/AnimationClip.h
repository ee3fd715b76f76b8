#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/PropertyBinder.h"
#include "engine/core/AnimationCurve.h"
#include "engine/reflect/ContentError.h"

namespace Engine {

// One animated property of one object, addressed from the object the clip plays on: `path` is ""
// for that object itself or "Child/Grandchild" below it.
struct AnimationClipCurve {
    std::string path;
    std::string property;
    AnimationCurve curve;
    // Copied from the PropertyBinder entry when the clip was parsed.
    PropertyBinder::Property binding;
    // 0, 1 or 2 for localEulerAngles.x/y/z, which are written together per object; -1 otherwise.
    int eulerAxis = -1;
};

// Keyframed property curves: a content asset (JSON).
//
//   { "name": "PanelIn", "length": 0.5, "loop": false,
//     "curves": [ { "path": "Body", "property": "localPosition.x",
//                   "keys": [ {"time": 0, "value": 0}, {"time": 0.5, "value": 2, "inTangent": 0} ] } ] }
//
// `name` defaults to the file name up to its first dot; `length` (seconds) to the time of the last key;
// `loop` to false; `path` to "". Keys come in increasing time order; a tangent left out is the slope
// towards the neighbouring key on that side, so a curve without tangents is a polyline. Stepped
// properties (such as "active") hold each key's value until the next key, whatever the tangents say.
class AnimationClip {
public:
    // Adds one entry per problem to `errors` (the file, the JSON path, what was expected) and returns
    // null when there was any.
    static std::shared_ptr<AnimationClip> Parse(std::string_view json, std::string file, ContentErrors& errors);
    // The same, each problem as one line "<file>: <json path>: <what was expected>".
    static std::shared_ptr<AnimationClip> Parse(std::string_view json, std::string file,
                                                std::vector<std::string>& errors);

    const std::string& name() const { return m_name; }
    // Seconds; 0 for a single pose.
    float length() const { return m_length; }
    bool loop() const { return m_loop; }
    const std::vector<AnimationClipCurve>& curves() const { return m_curves; }
    const AnimationClipCurve* FindCurve(std::string_view path, std::string_view property) const;

    // Where in the clip `time` seconds of playing land: wrapped for a looping clip, clamped to
    // [0, length] otherwise.
    float LocalTime(float time) const;

private:
    AnimationClip() = default;

    std::string m_name;
    float m_length = 0.0f;
    bool m_loop = false;
    std::vector<AnimationClipCurve> m_curves;
};

}  // namespace Engine
