/*
 * Reads animation clips from JSON and answers questions about the result. Parse walks the document
 * once, carrying on past a bad curve or key so that one run can report several mistakes, but
 * returns a clip only if there were none. Each curve has its property looked up in PropertyBinder,
 * its keys collected as KeyRead and its missing tangents filled in before the AnimationCurve is
 * built. FindCurve also serves Parse as its check for duplicates, and LocalTime maps a playback
 * time into the clip's length.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/reflect/JsonContentReader.h"
#include "engine/core/Math.h"

namespace Engine {

namespace {

// Only sorts out the rotation axes; -1 means any other property. Whether a name is allowed at all
// is for PropertyBinder to say.
int EulerAxis(std::string_view property) {
    if (property == "localEulerAngles.x") return 0;
    if (property == "localEulerAngles.y") return 1;
    if (property == "localEulerAngles.z") return 2;
    return -1;
}

// A key as written in the file. The flags are needed because 0 is a valid tangent and so cannot
// stand for a missing one.
struct KeyRead {
    Keyframe key;
    bool hasIn = false;
    bool hasOut = false;
};

// Missing tangents take the slope of the segment on their side, so untouched keys give straight lines.
std::vector<Keyframe> FillTangents(std::vector<KeyRead>& keys) {
    std::vector<Keyframe> out;
    out.reserve(keys.size());
    // Keys (time 0, value 0) and (time 0.5, value 2) have slope 2 / 0.5 = 4, which becomes the
    // first key's out tangent and the second's in tangent. The outer two have no segment on their
    // side and get 0.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Keyframe key = keys[i].key;
        if (!keys[i].hasIn) {
            // The divisor is never zero, because Parse accepts only keys whose float times
            // strictly increase.
            key.inTangent = i == 0 ? 0.0f
                                   : (key.value - keys[i - 1].key.value) / (key.time - keys[i - 1].key.time);
        }
        if (!keys[i].hasOut) {
            key.outTangent = i + 1 == keys.size()
                                 ? 0.0f
                                 : (keys[i + 1].key.value - key.value) / (keys[i + 1].key.time - key.time);
        }
        out.push_back(key);
    }
    return out;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view json, std::string file,
                                                    std::vector<std::string>& errors) {
    ContentErrors found;
    std::shared_ptr<AnimationClip> clip = Parse(json, std::move(file), found);
    // Appends the messages as text, after whatever the caller's list already holds.
    for (const ContentError& error : found.entries()) errors.push_back(error.ToString());
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view json, std::string file, ContentErrors& errors) {
    JsonContentReader reader(json, file, errors);
    const JsonContentReader::Node& root = reader.root();
    // Without a root object there is nothing to go on reading, so this is the one early exit.
    if (root.missing() || !reader.ExpectObject(root)) return nullptr;
    reader.RejectUnknownFields(root, {"name", "length", "loop", "curves"});

    std::shared_ptr<AnimationClip> clip(new AnimationClip());
    // The name taken from the file holds unless a readable "name" field replaces it below.
    clip->m_name = AssetNameFromFile(file);
    if (auto name = reader.Field(root, "name"); !name.missing()) {
        if (auto value = reader.String(name)) clip->m_name = *value;
    }
    if (auto loop = reader.Field(root, "loop"); !loop.missing()) {
        if (auto value = reader.Bool(loop)) clip->m_loop = *value;
    }

    float lastKeyTime = 0.0f;
    const JsonContentReader::Node curves = reader.Field(root, "curves");
    if (!curves.missing() && reader.ExpectArray(curves)) {
        for (const JsonContentReader::Node& curveNode : reader.Elements(curves)) {
            if (!reader.ExpectObject(curveNode)) continue;
            reader.RejectUnknownFields(curveNode, {"path", "property", "keys"});
            AnimationClipCurve curve;
            // Once false, the curve will be dropped, but reading goes on so that its remaining
            // mistakes are reported too.
            bool valid = true;

            if (auto path = reader.Field(curveNode, "path"); !path.missing()) {
                auto value = reader.String(path);
                valid = valid && value.has_value();
                if (value) curve.path = *value;
            }

            const JsonContentReader::Node propertyNode = reader.Field(curveNode, "property");
            if (auto property = reader.String(propertyNode)) {
                curve.property = *property;
                if (const PropertyBinder::Property* binding = PropertyBinder::Find(*property)) {
                    curve.binding = *binding;
                    curve.eulerAxis = EulerAxis(*property);
                } else {
                    reader.Error(propertyNode, "expected a property registered with PropertyBinder (" +
                                                   JoinNames(PropertyBinder::Names()) + "); got " +
                                                   reader.Describe(propertyNode));
                    valid = false;
                }
                // Compares only with curves already accepted into the clip; an earlier curve that
                // was dropped does not count. The same property on another path is fine.
                if (valid && clip->FindCurve(curve.path, curve.property)) {
                    reader.Error(propertyNode, "expected a property no earlier curve animates on path \"" +
                                                   curve.path + "\"; got " + reader.Describe(propertyNode));
                    valid = false;
                }
            } else {
                valid = false;
            }

            std::vector<KeyRead> keys;
            const JsonContentReader::Node keysNode = reader.Field(curveNode, "keys");
            if (reader.ExpectArray(keysNode)) {
                const std::vector<JsonContentReader::Node> elements = reader.Elements(keysNode);
                if (elements.empty()) {
                    reader.Error(keysNode, "expected at least one key; got []");
                    valid = false;
                }
                std::optional<JsonContentReader::Node> previousTime;
                for (const JsonContentReader::Node& keyNode : elements) {
                    if (!reader.ExpectObject(keyNode)) {
                        valid = false;
                        continue;
                    }
                    reader.RejectUnknownFields(keyNode, {"time", "value", "inTangent", "outTangent"});
                    KeyRead key;
                    const JsonContentReader::Node timeNode = reader.Field(keyNode, "time");
                    auto time = reader.Number(timeNode);
                    auto value = reader.Number(reader.Field(keyNode, "value"));
                    if (!time || !value) {
                        valid = false;
                        continue;
                    }
                    if (*time < 0.0) {
                        reader.Error(timeNode, "expected a time >= 0; got " + reader.Describe(timeNode));
                        valid = false;
                        continue;
                    }
                    // Compared as floats, the precision the keys are stored in: 1.0 and 1.00000001
                    // differ in the file but become the same float, which would make FillTangents
                    // divide by zero. The comparison is with the last accepted key, and
                    // previousTime keeps that key's node so the message can quote it.
                    if (!keys.empty() && static_cast<float>(*time) <= keys.back().key.time) {
                        reader.Error(timeNode, "expected a time after the previous key's (" +
                                                   reader.Describe(*previousTime) + "); got " +
                                                   reader.Describe(timeNode));
                        valid = false;
                        continue;
                    }
                    previousTime = timeNode;
                    key.key.time = static_cast<float>(*time);
                    key.key.value = static_cast<float>(*value);
                    if (auto in = reader.Field(keyNode, "inTangent"); !in.missing()) {
                        auto tangent = reader.Number(in);
                        valid = valid && tangent.has_value();
                        key.hasIn = true;
                        // The fallback 0 never reaches a clip, since an unreadable tangent has
                        // already made the curve invalid.
                        key.key.inTangent = static_cast<float>(tangent.value_or(0.0));
                    }
                    if (auto out = reader.Field(keyNode, "outTangent"); !out.missing()) {
                        auto tangent = reader.Number(out);
                        valid = valid && tangent.has_value();
                        key.hasOut = true;
                        key.key.outTangent = static_cast<float>(tangent.value_or(0.0));
                    }
                    keys.push_back(key);
                }
            } else {
                valid = false;
            }
            if (!valid) continue;

            std::vector<Keyframe> frames = FillTangents(keys);
            // Applies to each key of a stepped property and replaces even an outgoing tangent
            // given in the file. Incoming tangents stay as they are.
            if (curve.binding.stepped) {
                for (Keyframe& frame : frames) frame.outTangent = std::numeric_limits<float>::infinity();
            }
            curve.curve = AnimationCurve(frames);
            // A valid curve has at least one key, as an empty list or a rejected key clears the
            // flag, so back() exists. Times increase, so it is also the latest key.
            lastKeyTime = std::max(lastKeyTime, frames.back().time);
            clip->m_curves.push_back(std::move(curve));
        }
    }

    // The length defaults to the latest key over all curves. Keys ending at 1.5 give 1.5, while an
    // explicit "length" of 2 wins and leaves half a second after the last key. With no curves and
    // no "length" it is 0.
    clip->m_length = lastKeyTime;
    if (auto length = reader.Field(root, "length"); !length.missing()) {
        if (auto value = reader.Number(length)) {
            if (*value < 0.0) {
                reader.Error(length, "expected a number >= 0; got " + reader.Describe(length));
            } else {
                clip->m_length = static_cast<float>(*value);
            }
        }
    }

    // One error anywhere rejects the whole clip, so callers never get one with curves silently
    // left out.
    if (reader.errorCount() > 0) return nullptr;
    return clip;
}

// A linear search that returns null when nothing matches. The pointer refers into m_curves, so it
// holds only as long as that vector is not changed.
const AnimationClipCurve* AnimationClip::FindCurve(std::string_view path, std::string_view property) const {
    for (const AnimationClipCurve& curve : m_curves) {
        if (curve.path == path && curve.property == property) return &curve;
    }
    return nullptr;
}

float AnimationClip::LocalTime(float time) const {
    // A clip without length has only one moment, and wrapping needs a positive length.
    if (m_length <= 0.0f) return 0.0f;
    // With length 2, time 5 becomes 1 when looping and stays at the end, 2, when not.
    if (m_loop) return Mathf::Repeat(time, m_length);
    return Mathf::Clamp(time, 0.0f, m_length);
}

}  // namespace Engine
