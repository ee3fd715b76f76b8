/*
 * Fills C++ objects from JSON by walking their registered fields. ReadFields matches keys to
 * fields, ReadField deals with plain storage and properties, and ReadValue picks the reader for
 * the value's kind, with lists, ranges and records leading back into it. A null target means check
 * only: the JSON is still verified as far as it can be without live objects, but nothing is stored
 * and no asset or object is looked up. False travels upwards while sibling values are still read,
 * so a failed read can leave the outermost object partly filled.
 */
#include "engine/reflect/JsonFieldReader.h"

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/reflect/EditorEvent.h"
#include "engine/reflect/IAssetResolver.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Engine {

using Json = nlohmann::ordered_json;

namespace {

// Non-finite floats have no JSON number form; the writer uses these names and the reader accepts them.
bool NonFiniteFromString(const std::string& text, double& out) {
    // The match is exact, including case, and out is left alone when the text is none of the three
    // names.
    if (text == "Infinity") {
        out = std::numeric_limits<double>::infinity();
    } else if (text == "-Infinity") {
        out = -std::numeric_limits<double>::infinity();
    } else if (text == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
    } else {
        return false;
    }
    return true;
}

std::string TypeNameOf(std::type_index type) { return TypeRegistry::DisplayName(type); }

// The registered type of a live component (its dynamic class), if any.
const TypeInfo* RegisteredTypeOf(const Component& component) {
    return TypeRegistry::Find(std::type_index(typeid(component)));
}

// Returns the first match in the object's own component order, so of two fitting components the
// earlier one wins. Those already marked for destruction are passed over, so a reference is not
// bound to something on its way out.
Component* FindComponentOfType(const GameObject& object, const TypeInfo& type) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        if (c.IsPendingDestroy()) continue;
        if (type.Cast(c)) return &c;
    }
    return nullptr;
}

// The same walk for a reference that names no component type. The predicate comes from the field
// or method parameter being read and must not be null, since it is called for each live component.
Component* FindComponentAccepted(const GameObject& object, bool (*accepts)(Component&)) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        if (c.IsPendingDestroy()) continue;
        if (accepts(c)) return &c;
    }
    return nullptr;
}

}  // namespace

// In a JSON pointer '/' separates the steps and '~' starts an escape, so both are replaced inside
// a key: "a/b~c" under "/x" gives "/x/a~1b~0c". Working character by character keeps the '~' of a
// fresh "~1" from being escaped again.
std::string JsonPointer(const std::string& base, std::string_view key) {
    std::string out = base;
    out += '/';
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// Digits need no escaping, so the index is appended directly.
std::string JsonPointer(const std::string& base, std::size_t index) { return base + "/" + std::to_string(index); }

// Text over 60 bytes is cut to its first 57 plus "...", so a large object or list cannot swamp an
// error message.
std::string DescribeJson(const Json& value) {
    std::string text = value.dump();
    constexpr std::size_t kLimit = 60;
    if (text.size() > kLimit) text = text.substr(0, kLimit - 3) + "...";
    return text;
}

JsonFieldReader::JsonFieldReader(FieldReadContext context) : m_context(std::move(context)) {}

// The result is false in every case, so a caller can report and give up with "return Fail(...)",
// or report and carry on with "ok = Fail(...) && ok". The context's error list is dereferenced
// here and must be set.
bool JsonFieldReader::Fail(const std::string& path, std::string message) {
    m_context.errors->Add(m_context.file, path, std::move(message));
    return false;
}

// Makes no test of its own: callers come here once they know the kind is wrong, and get the worded
// error and false.
bool JsonFieldReader::ExpectKind(const Json& value, ValueKind kind, const std::string& path) {
    return Fail(path, std::string("expected ") + Describe(kind) + ", got " + DescribeJson(value));
}

// Driven by the keys in the document rather than by the type's fields, which is why a field the
// file leaves out keeps its present value. A key that matches no field is an error, so a misspelt
// name does not go unnoticed.
bool JsonFieldReader::ReadFields(const Json& object, const TypeInfo& type, void* self, const std::string& path,
                                 std::initializer_list<std::string_view> reserved) {
    if (!object.is_object())
        return Fail(path, "expected an object with the fields of " + type.name() + ", got " + DescribeJson(object));
    bool ok = true;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        bool skip = false;
        for (std::string_view r : reserved) skip = skip || r == key;
        if (skip) continue;
        const std::string fieldPath = JsonPointer(path, key);
        // FindField can adjust this pointer to the part of the object that holds the field, so
        // each key starts again from self, and ReadField must be given the adjusted pointer.
        void* part = self;
        const FieldInfo* field = type.FindField(key, part);
        if (!field) {
            ok = Fail(fieldPath,
                      std::string(Describe(type.kind())) + " type " + type.name() + " has no field '" + key + "'") &&
                 ok;
            continue;
        }
        // The read stands to the left of &&, so it runs even after an earlier field has failed.
        // The other way round, the first mistake would hide all the later ones.
        ok = ReadField(it.value(), *field, part, fieldPath) && ok;
    }
    return ok;
}

bool JsonFieldReader::ReadField(const Json& value, const FieldInfo& field, void* self, const std::string& path) {
    // A plain field is read straight into its storage. Without an object there is no setter to
    // call, so a property is then checked by its value type alone.
    if (!field.isProperty() || !self) {
        return ReadValue(value, *field.type, self ? field.access(self) : nullptr, path);
    }
    try {
        // A property is read into a copy that update supplies, not into the object directly, so
        // the new value can go through the setter. The lambda's result tells update whether the
        // read succeeded.
        return field.update(self, [&](void* copy) { return ReadValue(value, *field.type, copy, path); });
    } catch (const std::invalid_argument& e) {
        // The setter refused the value; its message says which object and why.
        return Fail(path, e.what());
    }
}

// A non-null target must point to storage of exactly the C++ type that the descriptor stands for,
// because the casts below cannot check it.
bool JsonFieldReader::ReadValue(const Json& value, const ValueType& type, void* target, const std::string& path) {
    switch (type.kind) {
        case ValueKind::Bool:
            if (!value.is_boolean()) return ExpectKind(value, type.kind, path);
            if (target) *static_cast<bool*>(target) = value.get<bool>();
            return true;
        case ValueKind::Int:
            return ReadInt(value, type, target, path);
        case ValueKind::Float:
        // Both widths are parsed as double; setNumber then stores the number in the field's own
        // type.
        case ValueKind::Double: {
            double number = 0.0;
            if (!ReadNumber(value, number, path)) return false;
            if (target) type.setNumber(target, number);
            return true;
        }
        case ValueKind::String:
            if (!value.is_string()) return ExpectKind(value, type.kind, path);
            if (target) *static_cast<std::string*>(target) = value.get<std::string>();
            return true;
        case ValueKind::Enum:
            return ReadEnum(value, type, target, path);
        case ValueKind::Vector2:
            // The address of x is used as the start of a float array, so the vector types must
            // keep their components next to each other in order, beginning with x. The null test
            // comes first because a member of a null target has no address to take.
            return ReadVector(value, target ? &static_cast<Vector2*>(target)->x : nullptr, 2, path);
        case ValueKind::Vector3:
            return ReadVector(value, target ? &static_cast<Vector3*>(target)->x : nullptr, 3, path);
        case ValueKind::Vector4:
            return ReadVector(value, target ? &static_cast<Vector4*>(target)->x : nullptr, 4, path);
        case ValueKind::Color:
            return ReadColor(value, target, path);
        case ValueKind::Curve:
            return ReadCurve(value, target, path);
        case ValueKind::FloatRange:
            return ReadRange<float>(value, type.kind, target, path);
        case ValueKind::IntRange:
            return ReadRange<std::int32_t>(value, type.kind, target, path);
        case ValueKind::List:
            return ReadList(value, type, target, path);
        case ValueKind::Record:
            return ReadRecord(value, type, target, path);
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef:
            return ReadRef(value, type, target, path);
        case ValueKind::Asset:
            return ReadAsset(value, type, target, path);
        case ValueKind::Event:
            return ReadEvent(value, target, path);
    }
    // Reached only by a kind that none of the cases above handles.
    return Fail(path, "unsupported field kind");
}

// Takes a JSON number or one of the three non-finite names. Other strings are refused, even "3".
bool JsonFieldReader::ReadNumber(const Json& value, double& out, const std::string& path) {
    if (value.is_number()) {
        out = value.get<double>();
        return true;
    }
    if (value.is_string() && NonFiniteFromString(value.get<std::string>(), out)) return true;
    return Fail(path, "expected a number, got " + DescribeJson(value));
}

bool JsonFieldReader::ReadInt(const Json& value, const ValueType& type, void* target, const std::string& path) {
    // Built up front because three separate range checks below report it.
    const std::string expected = "expected an integer in " + std::to_string(type.minInt) + ".." +
                                 std::to_string(type.maxInt) + ", got " + DescribeJson(value);
    std::int64_t result = 0;
    // Tested first because is_number_integer is also true for unsigned values. The comparison has
    // to precede the cast: 18446744073709551615 would turn into -1 as an int64 and could then pass
    // the range check of a signed field.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(type.maxInt)) return Fail(path, expected);
        result = static_cast<std::int64_t>(u);
    } else if (value.is_number_integer()) {
        result = value.get<std::int64_t>();
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        // 3.0 is an integer that went through a float somewhere; 3.5 is a mistake.
        if (!std::isfinite(d) || std::floor(d) != d || d < -9.2e18 || d > 9.2e18) return Fail(path, expected);
        // The limit of 9.2e18 lies just inside the int64 maximum of about 9.223e18. Converting a
        // double outside the integer's range is undefined behaviour, so such values must be turned
        // away before this cast.
        result = static_cast<std::int64_t>(d);
    } else {
        return Fail(path, "expected an integer, got " + DescribeJson(value));
    }
    // The branches above only make sure the number fits an int64; this applies the field's own
    // limits. With a range of 0..255, both -1 and 256.0 get this far and are refused here.
    if (result < type.minInt || result > type.maxInt) return Fail(path, expected);
    if (target) type.setInt(target, result);
    return true;
}

// Accepts a registered name or the number behind one. A number without a registered name is
// refused, so a sum of two flag values is valid only if that sum has a name of its own.
bool JsonFieldReader::ReadEnum(const Json& value, const ValueType& type, void* target, const std::string& path) {
    const EnumInfo* info = TypeRegistry::FindEnum(type.type);
    const std::string name = TypeNameOf(type.type);
    if (!info) {
        return Fail(path, "enum " + name + " has no registered names (EnumType<" + name + ">() was never called)");
    }
    std::int64_t result = 0;
    if (value.is_string()) {
        const auto found = info->ValueOf(value.get<std::string>());
        if (!found) {
            return Fail(path, "expected one of " + info->NameList() + " (" + name + "), got " + DescribeJson(value));
        }
        result = *found;
    } else if (value.is_number_integer() || value.is_number_unsigned()) {
        result = value.get<std::int64_t>();
        if (!info->NameOf(result)) {
            return Fail(path, "expected one of " + info->NameList() + " (" + name + ") or one of their values, got " +
                                  DescribeJson(value));
        }
    } else {
        return Fail(path, "expected one of " + info->NameList() + " (" + name + "), got " + DescribeJson(value));
    }
    if (target) type.setInt(target, result);
    return true;
}

// Components are gathered in a local buffer and copied out at the end, so a bad third component
// does not leave the first two changed in the target. The buffer holds four floats, so count must
// not exceed 4.
bool JsonFieldReader::ReadVector(const Json& value, float* out, std::size_t count, const std::string& path) {
    const std::string expected =
        "expected an array of " + std::to_string(count) + " numbers, got " + DescribeJson(value);
    if (!value.is_array() || value.size() != count) return Fail(path, expected);
    float parsed[4] = {};
    for (std::size_t i = 0; i < count; ++i) {
        double d = 0.0;
        if (!value[i].is_number()) return Fail(path, expected);
        d = value[i].get<double>();
        parsed[i] = static_cast<float>(d);
    }
    if (out) {
        for (std::size_t i = 0; i < count; ++i) out[i] = parsed[i];
    }
    return true;
}

// Both forms fill a local colour, and the target is assigned only once the whole value has proved
// valid.
bool JsonFieldReader::ReadColor(const Json& value, void* target, const std::string& path) {
    Color color;
    if (value.is_string()) {
        const auto parsed = Color::FromHtml(value.get<std::string>());
        if (!parsed) {
            return Fail(path, "expected a colour \"#RRGGBBAA\" (or \"#RRGGBB\", \"#RGB\"), got " + DescribeJson(value));
        }
        color = *parsed;
    } else if (value.is_object()) {
        bool ok = true;
        // The two arrays run in parallel: names[i] is the key whose number goes into channels[i].
        // Alpha must stay last, because the test below treats the first three as required.
        float* channels[] = {&color.r, &color.g, &color.b, &color.a};
        const char* names[] = {"r", "g", "b", "a"};
        for (auto it = value.begin(); it != value.end(); ++it) {
            bool known = false;
            for (int i = 0; i < 4; ++i) known = known || it.key() == names[i];
            if (!known) ok = Fail(JsonPointer(path, it.key()), "a colour has only \"r\", \"g\", \"b\" and \"a\"") && ok;
        }
        for (int i = 0; i < 4; ++i) {
            const auto it = value.find(names[i]);
            if (it == value.end()) {
                // Alpha may be left out (opaque); the colour channels may not.
                if (i < 3) ok = Fail(path, std::string("colour is missing \"") + names[i] + "\"") && ok;
                continue;
            }
            double d = 0.0;
            if (!ReadNumber(*it, d, JsonPointer(path, names[i]))) {
                ok = false;
                continue;
            }
            *channels[i] = static_cast<float>(d);
        }
        // Checked after all keys and channels have been visited. For {"r": 1, "x": 2} the author
        // gets three errors together: the unknown "x", the missing "g" and the missing "b".
        if (!ok) return false;
    } else {
        return ExpectKind(value, ValueKind::Color, path);
    }
    if (target) *static_cast<Color*>(target) = color;
    return true;
}

// All or nothing: keys are collected in a separate list, and the target curve is replaced only if
// each of them is valid. An empty array is valid and gives a curve built from no keys.
bool JsonFieldReader::ReadCurve(const Json& value, void* target, const std::string& path) {
    if (!value.is_array()) return ExpectKind(value, ValueKind::Curve, path);
    bool ok = true;
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Json& entry = value[i];
        const std::string keyPath = JsonPointer(path, i);
        if (!entry.is_object()) {
            ok = Fail(keyPath, "expected a keyframe {\"time\", \"value\", \"inTangent\", \"outTangent\"}, got " +
                                   DescribeJson(entry)) &&
                 ok;
            continue;
        }
        Keyframe key;
        // Kept per keyframe, apart from ok, so that one bad keyframe does not switch off the
        // checks on those after it.
        bool keyOk = true;
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            float* slot = nullptr;
            if (it.key() == "time") {
                slot = &key.time;
            } else if (it.key() == "value") {
                slot = &key.value;
            } else if (it.key() == "inTangent") {
                slot = &key.inTangent;
            } else if (it.key() == "outTangent") {
                slot = &key.outTangent;
            } else {
                keyOk = Fail(JsonPointer(keyPath, it.key()),
                             "a keyframe has only \"time\", \"value\", \"inTangent\" and \"outTangent\"") &&
                        keyOk;
                continue;
            }
            double d = 0.0;
            if (!ReadNumber(it.value(), d, JsonPointer(keyPath, it.key()))) {
                keyOk = false;
                continue;
            }
            *slot = static_cast<float>(d);
        }
        // Skipped when the keyframe already has an error, so a "time" of the wrong kind brings one
        // message and not a string of follow-up ones.
        if (keyOk && (!entry.contains("time") || !entry.contains("value"))) {
            keyOk = Fail(keyPath, "a keyframe needs \"time\" and \"value\"");
        }
        // Needed because ReadNumber also accepts "NaN" and the infinities. A NaN time would slip
        // past the duplicate check below as well, since NaN compares unequal to everything.
        if (keyOk && !std::isfinite(key.time)) keyOk = Fail(JsonPointer(keyPath, "time"), "key time must be finite");
        if (keyOk) {
            // Times are compared after narrowing to float, so 0.1 and 0.10000000001 count as the
            // same time. Only keyframes accepted so far are in the list, so a rejected one does
            // not cause a duplicate error for a later one.
            for (const Keyframe& other : keys) {
                if (other.time == key.time) {
                    keyOk = Fail(JsonPointer(keyPath, "time"), "two keys at time " + DescribeJson(entry["time"]));
                    break;
                }
            }
        }
        if (keyOk) keys.push_back(key);
        ok = keyOk && ok;
    }
    if (!ok) return false;
    if (target) *static_cast<AnimationCurve*>(target) = AnimationCurve(keys);
    return true;
}

template <class T>
bool JsonFieldReader::ReadRange(const Json& value, ValueKind kind, void* target, const std::string& path) {
    if (!value.is_object()) return ExpectKind(value, kind, path);
    // Begins with the field's current ends, so the file may give just one of them: a range of 1..5
    // read from {"min": 2} becomes 2..5. Working on a copy also means a bad end leaves the target
    // as it was.
    Range<T> range = target ? *static_cast<Range<T>*>(target) : Range<T>{};
    bool ok = true;
    const ValueType* endType = ValueTypeOf<T>();
    for (auto it = value.begin(); it != value.end(); ++it) {
        T* slot = it.key() == "min" ? &range.min : it.key() == "max" ? &range.max : nullptr;
        if (!slot) {
            ok = Fail(JsonPointer(path, it.key()), "a range has only \"min\" and \"max\"") && ok;
            continue;
        }
        // Each end goes through ReadValue as an ordinary number of type T, so it obeys the same
        // rules as a plain field. The slot is a local and not null, even when there is no target
        // to store to.
        ok = ReadValue(it.value(), *endType, slot, JsonPointer(path, it.key())) && ok;
    }
    if (ok && target) *static_cast<Range<T>*>(target) = range;
    return ok;
}

bool JsonFieldReader::ReadList(const Json& value, const ValueType& type, void* target, const std::string& path) {
    if (!value.is_array()) {
        return Fail(path,
                    std::string("expected a list of ") + Describe(type.element->kind) + ", got " + DescribeJson(value));
    }
    // Emptying the list before growing it gives fresh elements. Resizing directly would keep the
    // old ones, and a record element that leaves out a field would then inherit the value from
    // whatever stood at that index.
    if (target) type.resize(target, 0);
    if (target) type.resize(target, value.size());
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        void* element = target ? type.at(target, i) : nullptr;
        // Elements are read in place, so after a failure the list has its new length but may hold
        // elements that were not filled in.
        ok = ReadValue(value[i], *type.element, element, JsonPointer(path, i)) && ok;
    }
    return ok;
}

bool JsonFieldReader::ReadRecord(const Json& value, const ValueType& type, void* target, const std::string& path) {
    const TypeInfo* info = TypeRegistry::Find(type.type);
    if (!info) {
        // Thrown instead of added to the error list, because a missing registration is a mistake
        // in the program and not in the file being read.
        throw std::logic_error("record type " + TypeNameOf(type.type) +
                               " is used as a field but never registered "
                               "with ENGINE_RECORD");
    }
    // The record is filled in place, so fields the file omits keep the values they had in the
    // target.
    return ReadFields(value, *info, target, path);
}

bool JsonFieldReader::ReadAsset(const Json& value, const ValueType& type, void* target, const std::string& path) {
    const std::string typeName = TypeNameOf(type.type);
    // Null and the empty string both mean "no asset" and clear the field. This comes before the
    // resolver is needed, so an empty reference can be read without one.
    if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) {
        if (target) type.setAsset(target, nullptr);
        return true;
    }
    if (!value.is_string() || !IsValidGuid(value.get<std::string>())) {
        return Fail(path,
                    "expected the GUID of a " + typeName + " (32 lower-case hex digits), got " + DescribeJson(value));
    }
    // The form of the GUID has been checked by now; whether the asset exists and has the right
    // type is found out only when there is somewhere to store it.
    if (!target) return true;
    const std::string guid = value.get<std::string>();
    if (!m_context.assets) return Fail(path, "cannot resolve asset " + guid + ": no asset database to load it from");
    std::string error;
    std::shared_ptr<void> resolved = m_context.assets->ResolveAsset(guid, type.type, error);
    if (!resolved) {
        return Fail(path, error.empty() ? "asset " + guid + " (" + typeName + ") could not be loaded" : error);
    }
    // The setter refuses an asset whose type does not suit the field. By the resolver's contract a
    // configuration asset arrives as its ScriptableAsset base, and the cast below depends on that
    // to name the actual type in the message.
    if (!type.setAsset(target, resolved)) {
        const auto* asset = static_cast<const ScriptableAsset*>(resolved.get());
        return Fail(path, "asset " + guid + " is a " + TypeNameOf(std::type_index(typeid(*asset))) + ", expected a " +
                              typeName);
    }
    return true;
}

bool JsonFieldReader::ReadRefTarget(const Json& value, bool wantComponent, bool (*accepts)(Component&),
                                    std::type_index acceptsType, bool resolve, RefTarget& out,
                                    const std::string& path) {
    out = RefTarget{};
    // Null is accepted before the check on whether references are allowed, so an empty reference
    // can be read in a configuration asset too. The target stays empty and the caller's field is
    // cleared.
    if (value.is_null()) return true;
    if (!m_context.refsAllowed) {
        return Fail(path, "in-file references ({\"ref\": ...}) only mean something in prefabs and scenes");
    }
    if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string()) {
        return Fail(path, std::string("expected a reference {\"ref\": \"path\"") +
                              (wantComponent ? ", \"component\": \"Type\"}" : "}") + ", got " + DescribeJson(value));
    }
    bool ok = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it.key() != "ref" && it.key() != "component") {
            ok = Fail(JsonPointer(path, it.key()), "a reference has only \"ref\" and \"component\"") && ok;
        }
    }
    // The type name is checked even when nothing is resolved, so an unknown component is reported
    // without any live objects.
    if (const auto c = value.find("component"); c != value.end()) {
        if (!c->is_string()) {
            ok = Fail(JsonPointer(path, "component"), "expected a component type name, got " + DescribeJson(*c)) && ok;
        } else {
            const std::string name = c->get<std::string>();
            const TypeInfo* named = TypeRegistry::Find(name);
            if (!named || named->kind() != TypeKind::Component) {
                ok = Fail(JsonPointer(path, "component"), "unknown component type '" + name + "'") && ok;
            } else {
                out.namedType = named;
            }
        }
    }
    // In check-only mode the work ends here, possibly with namedType set but without an object or
    // component.
    if (!ok || !resolve) return ok;

    const std::string objectPath = value["ref"].get<std::string>();
    std::string error;
    // The context's refs is used without a null test, so whoever allows references and reads into
    // a live target must provide it.
    GameObject* object = m_context.refs->FindObject(objectPath, error);
    if (!object) return Fail(path, error);
    out.object = object;
    // When the file names a component, the search below runs even if the caller wants just the
    // object, so a reference to a component the object lacks is still an error.
    if (!wantComponent && !out.namedType) return true;

    // An empty path would print as nothing in the messages below, so the name of the object it led
    // to is shown instead.
    const std::string objectName = objectPath.empty() ? object->name() : objectPath;
    if (out.namedType) {
        Component* found = FindComponentOfType(*object, *out.namedType);
        if (!found) {
            return Fail(path, "object '" + objectName + "' has no component '" + out.namedType->name() + "'");
        }
        // Naming a component in the file chooses which one is taken but does not make it fit: it
        // must still be of the type the field or parameter accepts.
        if (accepts && !accepts(*found)) {
            return Fail(path, "component '" + out.namedType->name() + "' of '" + objectName + "' is not a " +
                                  TypeNameOf(acceptsType));
        }
        out.component = found;
        return true;
    }
    Component* found = FindComponentAccepted(*object, accepts);
    if (!found) {
        return Fail(path, "object '" + objectName + "' has no component of type " + TypeNameOf(acceptsType));
    }
    out.component = found;
    return true;
}

// For JSON null the resolved target is empty, so the setters below receive a null pointer and
// clear the field.
bool JsonFieldReader::ReadRef(const Json& value, const ValueType& type, void* target, const std::string& path) {
    const bool wantComponent = type.kind == ValueKind::ComponentRef;
    RefTarget resolved;
    if (!ReadRefTarget(value, wantComponent, type.acceptsComponent, type.type, target != nullptr, resolved, path)) {
        return false;
    }
    if (!target) return true;
    if (wantComponent) {
        type.setComponent(target, resolved.component);
    } else {
        type.setObject(target, resolved.object);
    }
    return true;
}

bool JsonFieldReader::ReadEvent(const Json& value, void* target, const std::string& path) {
    if (!m_context.refsAllowed) {
        return Fail(path, "editor events call objects of a prefab or scene; they cannot be used here");
    }
    if (!value.is_array()) return ExpectKind(value, ValueKind::Event, path);
    // Calls are collected in a separate event and moved into the target only if every entry was
    // good, so a failed read leaves the existing list as it was.
    EditorEvent built;
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        ok = ReadEventCall(value[i], JsonPointer(path, i), target != nullptr, built) && ok;
    }
    if (ok && target) *static_cast<EditorEvent*>(target) = std::move(built);
    return ok;
}

bool JsonFieldReader::ReadEventCall(const Json& entry, const std::string& entryPath, bool resolve, EditorEvent& built) {
    if (!entry.is_object()) {
        return Fail(entryPath, "expected a call {\"target\": {\"ref\": ...}, \"method\": \"Name\", \"arg\": ...}, got " +
                                   DescribeJson(entry));
    }
    std::string methodName;
    // Runs before the test for a blank entry, so a misspelt key is reported even in an entry that
    // would be skipped.
    if (!ReadCallShape(entry, entryPath, methodName)) return false;
    // Takes the place of an absent "target" or "arg", so leaving the key out means the same as
    // writing null. The references below may be bound to it, so it has to live as long as they do.
    const Json null;
    const auto targetIt = entry.find("target");
    const auto argIt = entry.find("arg");
    const Json& targetJson = targetIt == entry.end() ? null : *targetIt;
    const Json& argJson = argIt == entry.end() ? null : *argIt;
    // Left blank in the editor: keeps its place, never runs.
    if (targetJson.is_null() || methodName.empty()) {
        built.AddUnset();
        return true;
    }

    RefTarget where;
    // No component is required and no predicate is given, so the type passed is a mere filler that
    // is not read on this path.
    if (!ReadRefTarget(targetJson, false, nullptr, typeid(void), resolve, where, JsonPointer(entryPath, "target"))) {
        return false;
    }
    CallSite site;
    if (!FindCallSite(where, targetJson, methodName, resolve, entryPath, site)) return false;
    // Which type owns the method is only known once the objects exist.
    if (!site.method) return true;

    MethodArg arg;
    if (!ReadCallArg(argJson, *site.method, "method '" + methodName + "' of " + site.ownerName + " takes ", resolve,
                     JsonPointer(entryPath, "arg"), arg)) {
        return false;
    }
    // Without live objects there is nothing to bind, so a valid call is checked and then dropped.
    if (resolve) built.AddResolved(EditorEvent::Call{Ref<Object>(site.callee), site.method, std::move(arg)});
    return true;
}

// Leaves methodName empty when "method" is absent or null, which the caller takes as an entry left
// blank.
bool JsonFieldReader::ReadCallShape(const Json& entry, const std::string& entryPath, std::string& methodName) {
    bool ok = true;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() != "target" && it.key() != "method" && it.key() != "arg") {
            ok = Fail(JsonPointer(entryPath, it.key()), "a call has only \"target\", \"method\" and \"arg\"") && ok;
        }
    }
    const auto methodIt = entry.find("method");
    if (methodIt != entry.end() && !methodIt->is_null()) {
        if (!methodIt->is_string()) {
            ok = Fail(JsonPointer(entryPath, "method"), "expected a method name, got " + DescribeJson(*methodIt));
        } else {
            methodName = methodIt->get<std::string>();
        }
    }
    return ok;
}

bool JsonFieldReader::FindCallSite(const RefTarget& where, const Json& targetJson, const std::string& methodName,
                                   bool resolve, const std::string& entryPath, CallSite& site) {
    // The method is looked up on the named component type, or, with no component named, on the object
    // itself and then on its components in order.
    if (where.namedType) {
        site.ownerName = where.namedType->name();
        // When resolving, where.object is set, because ReadRefTarget fails if it cannot find the
        // object. The lookup repeats the one made there, so it arrives at the same component.
        if (resolve) {
            site.callee = FindComponentOfType(*where.object, *where.namedType);
            if (!site.callee) {
                return Fail(JsonPointer(entryPath, "target"), "object '" + targetJson["ref"].get<std::string>() +
                                                                  "' has no component '" + site.ownerName + "'");
            }
        }
        site.method = where.namedType->FindMethod(methodName);
        if (!site.method) {
            return Fail(JsonPointer(entryPath, "method"), site.ownerName + " has no method '" + methodName + "'");
        }
        return true;
    }
    // With no component named, the method could belong to any type on the object. The site is left
    // without a method, which tells ReadEventCall to accept the entry without checking its
    // argument.
    if (!resolve) return true;
    // The object itself comes first, so a method name it shares with a component goes to the
    // object; naming the component in the target reaches the other one. GameObject must be
    // registered, as the result of Find is used directly.
    site.method = TypeRegistry::Find<GameObject>()->FindMethod(methodName);
    site.callee = where.object;
    site.ownerName = "GameObject";
    // Stops at the first component whose type has the method, and passes over components whose
    // class is not registered. The assignment inside the condition below is intended: it keeps the
    // method found and ends the loop.
    for (std::size_t c = 0; !site.method && c < where.object->componentCount(); ++c) {
        Component& component = where.object->componentAt(c);
        const TypeInfo* componentType = RegisteredTypeOf(component);
        if (componentType && (site.method = componentType->FindMethod(methodName))) {
            site.callee = &component;
            site.ownerName = componentType->name();
        }
    }
    if (!site.method) {
        return Fail(JsonPointer(entryPath, "method"), "object '" + targetJson["ref"].get<std::string>() +
                                                          "' has no method '" + methodName +
                                                          "' (on the object or any of its components)");
    }
    return true;
}

// The text in takes is the start of an error message, such as "method 'Open' of WorldButton takes
// ", which each case completes. An omitted "arg" arrives as null: that is right for a method
// without a parameter, gives an empty reference for object and component parameters, and is an
// error for the other kinds.
bool JsonFieldReader::ReadCallArg(const Json& argJson, const MethodInfo& method, const std::string& takes, bool resolve,
                                  const std::string& argPath, MethodArg& arg) {
    switch (method.arg) {
        case ArgKind::None:
            if (!argJson.is_null()) return Fail(argPath, takes + "no argument, got " + DescribeJson(argJson));
            return true;
        case ArgKind::Bool:
            if (!argJson.is_boolean()) return Fail(argPath, takes + "true or false, got " + DescribeJson(argJson));
            arg = argJson.get<bool>();
            return true;
        case ArgKind::Int: {
            // Read quietly: the message should name the method, not just the kind.
            int v = 0;
            ContentErrors scratch;
            // Errors go to a scratch list during the read. The real list must be back in place
            // before Fail is called, or the message that names the method would be lost with the
            // scratch list.
            ContentErrors* saved = std::exchange(m_context.errors, &scratch);
            const bool read = ReadValue(argJson, *ValueTypeOf<int>(), &v, argPath);
            m_context.errors = saved;
            if (!read) return Fail(argPath, takes + "an integer, got " + DescribeJson(argJson));
            arg = v;
            return true;
        }
        case ArgKind::Float:
            if (!argJson.is_number()) return Fail(argPath, takes + "a number, got " + DescribeJson(argJson));
            arg = argJson.get<float>();
            return true;
        case ArgKind::String:
            if (!argJson.is_string()) return Fail(argPath, takes + "a string, got " + DescribeJson(argJson));
            arg = argJson.get<std::string>();
            return true;
        case ArgKind::Vector3: {
            Vector3 v{0.0f};
            ContentErrors scratch;
            // The same detour as for integers, so that the author sees one message naming the
            // method in place of the general one about vectors.
            ContentErrors* saved = std::exchange(m_context.errors, &scratch);
            const bool read = ReadVector(argJson, &v.x, 3, argPath);
            m_context.errors = saved;
            if (!read) return Fail(argPath, takes + "an array of 3 numbers, got " + DescribeJson(argJson));
            arg = v;
            return true;
        }
        case ArgKind::Object: {
            RefTarget argTarget;
            // Reference errors are reported by ReadRefTarget in its own words, without the
            // method's name. In check-only mode the object is null and the argument becomes an
            // empty reference, which the caller then discards.
            if (!ReadRefTarget(argJson, false, nullptr, typeid(void), resolve, argTarget, argPath)) return false;
            arg = Ref<GameObject>(argTarget.object);
            return true;
        }
        case ArgKind::Component: {
            RefTarget argTarget;
            // Passes on the parameter's own predicate and type, so a reference without "component"
            // finds the first component the method can take.
            if (!ReadRefTarget(argJson, true, method.acceptsComponent, method.argType, resolve, argTarget, argPath)) {
                return false;
            }
            arg = Ref<Component>(argTarget.component);
            return true;
        }
    }
    return true;
}

}  // namespace Engine
