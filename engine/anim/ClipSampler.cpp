/*
 * Writes a clip's curve values at a given time onto the objects below a root, optionally blended
 * with a second clip. Sample finds each curve's target through Resolve, which caches it per clip,
 * and sets ordinary properties at once. Euler angles are gathered per object first and written
 * together by ApplyEuler after the loop. The cached targets and last written angles carry over
 * between calls until Clear drops them.
 */
#include "engine/anim/ClipSampler.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

void ClipSampler::Clear() {
    m_bindings.clear();
    m_eulerHints.clear();
}

GameObject* ClipSampler::Resolve(GameObject& root, const AnimationClip& clip, Bindings& bindings, std::size_t curve) {
    // A cached target is used without checking its path again, so renaming a bound object does not
    // unbind it.
    if (GameObject* target = bindings.targets[curve].Get()) return target;
    const std::string& path = clip.curves()[curve].path;
    // Looked up again each frame while missing: the object may be created (or renamed into place) later.
    GameObject* target = path.empty() ? &root : root.FindChild(path);
    if (target) {
        bindings.targets[curve] = Ref<GameObject>(target);
        // Finding the target rearms the warning, so a curve warns once per loss and not once per
        // frame.
        bindings.reported[curve] = false;
    } else if (!bindings.reported[curve]) {
        bindings.reported[curve] = true;
        Log::Warning("Animator on '" + root.path() + "': clip '" + clip.name() + "' animates '" + path +
                     "', which is not below it; that curve is skipped");
    }
    return target;
}

void ClipSampler::Sample(GameObject& root, const AnimationClip& clip, float time, const AnimationClip* from,
                         float fromTime, float weight) {
    Bindings& bindings = m_bindings[&clip];
    const std::vector<AnimationClipCurve>& curves = clip.curves();
    // A clip seen for the first time has an empty entry, so this sizes both arrays to one slot per
    // curve before Resolve indexes them.
    if (bindings.targets.size() != curves.size()) {
        bindings.targets.assign(curves.size(), Ref<GameObject>());
        bindings.reported.assign(curves.size(), false);
    }
    const bool blending = from && weight < 1.0f;
    const float localTime = clip.LocalTime(time);
    const float fromLocalTime = from ? from->LocalTime(fromTime) : 0.0f;

    m_pendingEulers.clear();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const AnimationClipCurve& curve = curves[i];
        GameObject* target = Resolve(root, clip, bindings, i);
        if (!target) continue;
        float value = curve.curve.Evaluate(localTime);
        // With 10 from the old clip, 20 from the new one and weight 0.25, the result is 12.5.
        // Stepped curves, and curves the old clip lacks, take the new value in full from the
        // start.
        if (blending && !curve.binding.stepped) {
            if (const AnimationClipCurve* source = from->FindCurve(curve.path, curve.property)) {
                value = Mathf::LerpUnclamped(source->curve.Evaluate(fromLocalTime), value, weight);
            }
        }
        if (curve.eulerAxis < 0) {
            curve.binding.set(*target, value);
            continue;
        }
        PendingEuler* pending = nullptr;
        for (PendingEuler& candidate : m_pendingEulers) {
            if (candidate.object == target) pending = &candidate;
        }
        if (!pending) {
            // Adding an element may move the others, so this pointer is used only within the
            // current curve's iteration.
            pending = &m_pendingEulers.emplace_back(PendingEuler{target, Vector3(0.0f), {false, false, false}});
        }
        pending->value[curve.eulerAxis] = value;
        pending->axes[curve.eulerAxis] = true;
    }
    for (PendingEuler& pending : m_pendingEulers) ApplyEuler(pending);
}

void ClipSampler::ApplyEuler(PendingEuler& pending) {
    Transform& transform = pending.object->transform();
    const std::uint64_t id = pending.object->instanceId();
    Vector3 euler;
    // One rotation can be written as several sets of angles, so reading them back could change
    // axes that no curve drives. With remembered angles (100, 0, 0) and a curve giving only y =
    // 30, the result is (100, 30, 0).
    const auto hint = m_eulerHints.find(id);
    // Our own angles when nothing else turned the object since; its decomposition otherwise.
    if (hint != m_eulerHints.end() && hint->second.written == transform.localRotation()) {
        euler = hint->second.euler;
    } else {
        euler = transform.localEulerAngles();
    }
    for (int axis = 0; axis < 3; ++axis) {
        if (pending.axes[axis]) euler[axis] = pending.value[axis];
    }
    transform.SetLocalEulerAngles(euler);
    // The rotation is stored as the transform returns it, because the next call compares it for
    // exact equality.
    m_eulerHints[id] = EulerHint{transform.localRotation(), euler};
}

}  // namespace Engine
