/*
 * Builds the concrete tweens and registers them with a TweenManager, which then shares ownership
 * of each core with the returned handle. Nothing is animated here at creation: a core first acts
 * when it is driven through SeekTo, which calls Begin once, after the delay, to capture the start
 * value, and then Apply with raw progress, which eases it and writes the result. Transform tweens
 * find their manager through the transform's world and stop when the transform is destroyed, while
 * value tweens and sequences take the manager from the caller.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

namespace {

// Written as a blend of both ends (rather than a + (b - a) * t) so that t = 0 and t = 1 give the end
// values bit for bit: "lands exactly on its target" is something callers compare with ==.
template <class T>
T Blend(const T& from, const T& to, float t) {
    // t may leave [0, 1] when an ease overshoots, and the blend then extrapolates: from 2 to 10 at
    // t = 1.1 gives 2 * -0.1 + 10 * 1.1 = 10.8.
    return from * (1.0f - t) + to * t;
}

// Registers a new tween with `manager` and hands back its handle.
template <class Core, class... Args>
Tween StartIn(TweenManager& manager, const char* caller, float duration, Args&&... args) {
    // Checked before the core exists, so a bad duration throws without leaving anything in the
    // manager.
    TweenCore::RequireTime(caller, "the duration", duration);
    auto core = std::make_shared<Core>(duration, std::forward<Args>(args)...);
    // Passes a copy of the pointer, because core is still needed for the handle below.
    manager.Add(core);
    return Tween(std::move(core));
}

// A tween on a transform goes to the manager of the transform's world.
template <class Core, class... Args>
Tween Start(const char* caller, float duration, Transform& transform, Args&&... args) {
    // StartIn checks this too, but checking first means a bad duration is reported ahead of a
    // missing manager.
    TweenCore::RequireTime(caller, "the duration", duration);
    return StartIn<Core>(Tweens::ManagerOf(transform, caller), caller, duration, transform,
                         std::forward<Args>(args)...);
}

// The base of the tweens that animate one Transform: they stop with it and are tagged with it.
class TransformTween : public TweenCore {
public:
    // Subject and tag are set separately on purpose: a later SetTarget replaces the tag and its
    // liveness, but the subject still stops the tween when the transform goes away.
    TransformTween(float duration, Transform& transform) : TweenCore(duration), m_transform(transform) {
        SetSubject(transform);
        SetTarget(static_cast<const Object&>(transform));
    }

protected:
    Transform& m_transform;  // only touched while the subject is alive (TweenCore checks first)
};

enum class VectorProperty { Position, LocalPosition, LocalScale };

class TransformVectorTween final : public TransformTween {
public:
    TransformVectorTween(float duration, Transform& transform, VectorProperty property, Vector3 to)
        : TransformTween(duration, transform), m_property(property), m_to(to) {}

protected:
    // Read when the delay is over, not at creation, so the tween starts from wherever the
    // transform is by then.
    void Begin() override { m_from = Read(); }
    void Apply(float progress) override { Write(Blend(m_from, m_to, Eased(progress))); }

private:
    Vector3 Read() const {
        switch (m_property) {
            case VectorProperty::Position: return m_transform.position();
            case VectorProperty::LocalPosition: return m_transform.localPosition();
            case VectorProperty::LocalScale: return m_transform.localScale();
        }
        // Not reached for the three properties above; it gives every path a return value.
        return Vector3(0.0f);
    }
    void Write(const Vector3& value) {
        switch (m_property) {
            case VectorProperty::Position: m_transform.SetPosition(value); return;
            case VectorProperty::LocalPosition: m_transform.SetLocalPosition(value); return;
            case VectorProperty::LocalScale: m_transform.SetLocalScale(value); return;
        }
    }

    VectorProperty m_property;
    Vector3 m_from{0.0f};
    Vector3 m_to;
};

class RotationTween final : public TransformTween {
public:
    // Normalized because Begin treats the dot product of the two quaternions as the cosine of the
    // angle between them, which holds only for unit length.
    RotationTween(float duration, Transform& transform, bool local, Quaternion to)
        : TransformTween(duration, transform), m_local(local), m_to(glm::normalize(to)) {}

protected:
    void Begin() override {
        m_from = glm::normalize(m_local ? m_transform.localRotation() : m_transform.rotation());
        // The arc is fixed from here on, so the inverse cosine is taken once rather than every frame.
        // q and -q are the same rotation: the one on the start's side makes the arc the short one.
        float cosAngle = glm::dot(m_from, m_to);
        // Kept apart from m_to, so the flipped sign is used only on the way and the end still
        // writes the rotation that was asked for.
        m_toNear = m_to;
        if (cosAngle < 0.0f) {
            m_toNear = -m_to;
            cosAngle = -cosAngle;
        }
        // Near 1 the sine in the divisor approaches 0, and rounding could push the cosine past 1,
        // where acos gives NaN. An angle of 0 tells Apply to use the straight blend instead. The
        // limit of 0.9995 is about 0.032 radians between the quaternions, a turn of roughly 3.6
        // degrees.
        m_angle = cosAngle < 0.9995f ? std::acos(cosAngle) : 0.0f;
        m_inverseSinAngle = m_angle > 0.0f ? 1.0f / std::sin(m_angle) : 0.0f;
    }
    void Apply(float progress) override {
        const float e = Eased(progress);
        Quaternion q = m_to;
        // At exactly 1 the target is written as it is, free of rounding from the sines.
        if (e != 1.0f) {
            // Not clamped to [0, 1], so Back and Elastic eases overshoot the turn as they do everything else.
            if (m_angle > 0.0f) {
                // Spherical interpolation, which turns at an even rate in e. For a 90 degree turn
                // m_angle is 0.785; at e = 0.5 both weights are 0.383 / 0.707 = 0.541, which gives
                // the 45 degree rotation at unit length.
                q = m_from * (std::sin((1.0f - e) * m_angle) * m_inverseSinAngle) +
                    m_toNear * (std::sin(e * m_angle) * m_inverseSinAngle);
            } else {
                q = glm::normalize(m_from * (1.0f - e) + m_toNear * e);  // nearly equal: a straight blend is as good
            }
        }
        if (m_local) {
            m_transform.SetLocalRotation(q);
        } else {
            m_transform.SetRotation(q);
        }
    }

private:
    bool m_local;
    Quaternion m_from{1.0f, 0.0f, 0.0f, 0.0f};
    Quaternion m_to;
    Quaternion m_toNear{1.0f, 0.0f, 0.0f, 0.0f};
    float m_angle = 0.0f;
    float m_inverseSinAngle = 0.0f;
};

class JumpTween final : public TransformTween {
public:
    JumpTween(float duration, Transform& transform, Vector3 target, float power, int jumps)
        : TransformTween(duration, transform), m_to(target), m_power(power), m_jumps(jumps) {}

protected:
    void Begin() override { m_from = m_transform.position(); }
    void Apply(float progress) override {
        const float e = Eased(progress);
        // Each hop is a parabola over its share of the way, zero at both of its ends; at e = 1 the
        // phase is a whole number, so the last hop lands exactly on the target.
        const float phase = e * static_cast<float>(m_jumps);
        // Position within the current hop, in [0, 1). With 2 jumps, e = 0.25 gives phase 0.5 and u
        // = 0.5, so the height is m_power * 4 * 0.25 = m_power, the top of the first hop; e = 0.5
        // gives phase 1 and u = 0, on the ground between hops. With 0 jumps the height stays 0 and
        // the move is a plain slide.
        const float u = phase - std::floor(phase);
        const float height = m_power * 4.0f * u * (1.0f - u);
        m_transform.SetPosition(Blend(m_from, m_to, e) + Vector3(0.0f, height, 0.0f));
    }

private:
    Vector3 m_from{0.0f};
    Vector3 m_to;
    float m_power;
    int m_jumps;
};

// Has no target value: the scale read in Begin is both the start and the end.
class PunchScaleTween final : public TransformTween {
public:
    PunchScaleTween(float duration, Transform& transform, Vector3 punch, int vibrato, float elasticity)
        : TransformTween(duration, transform), m_punch(punch), m_vibrato(vibrato), m_elasticity(elasticity) {}

protected:
    void Begin() override { m_from = m_transform.localScale(); }
    void Apply(float progress) override {
        const float t = Eased(progress);
        // m_vibrato counts half waves, so swings alternate in direction. With 4 of them, t = 0.125
        // is the first peak: sine 1, faded by 0.875. At t = 0.375 the sine is -1, scaled by
        // m_elasticity and faded by 0.625. With 0 the scale does not move.
        float swing = std::sin(t * static_cast<float>(m_vibrato) * Mathf::PI);
        // Only the swings against the punch are scaled: 0 removes them, 1 leaves them as strong as
        // the others.
        if (swing < 0.0f) swing *= m_elasticity;
        // The fading factor is exactly 0 at the end, so the scale comes back to the start bit for bit.
        m_transform.SetLocalScale(m_from + m_punch * (swing * (1.0f - t)));
    }

private:
    Vector3 m_from{1.0f};
    Vector3 m_punch;
    int m_vibrato;
    float m_elasticity;
};

// Sets no subject, so it cannot tell when something its functions captured is destroyed. Tagging
// it with an Object through SetTarget makes it stop with that object.
template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(float duration, std::function<T()> getter, std::function<void(T)> setter, T to)
        : TweenCore(duration), m_getter(std::move(getter)), m_setter(std::move(setter)), m_to(to) {}

    // The getter and setter can capture handles to this very tween, a cycle that would keep it
    // alive, so they are dropped along with the callbacks. This is valid only once the tween is
    // finished, since Begin and Apply call them unchecked.
    void ReleaseCallbacks() override {
        TweenCore::ReleaseCallbacks();
        m_getter = nullptr;
        m_setter = nullptr;
    }

protected:
    void Begin() override { m_from = m_getter(); }
    void Apply(float progress) override { m_setter(Blend(m_from, m_to, Eased(progress))); }

private:
    std::function<T()> m_getter;
    std::function<void(T)> m_setter;
    T m_from{};
    T m_to;
};

template <class T>
Tween StartValue(TweenManager& manager, const char* caller, std::function<T()> getter, std::function<void(T)> setter, T to, float duration) {
    // An empty function would otherwise throw only when first called, during an update, where the
    // manager merely logs it and stops the tween.
    if (!getter) throw std::invalid_argument(std::string(caller) + ": the getter is empty");
    if (!setter) throw std::invalid_argument(std::string(caller) + ": the setter is empty");
    return StartIn<ValueTween<T>>(manager, caller, duration, std::move(getter), std::move(setter), to);
}

}  // namespace

// Throws rather than returning null, so the factories can use the result directly.
TweenManager& Tweens::ManagerOf(const Transform& transform, const char* caller) {
    if (TweenManager* manager = transform.gameObject().world().services().Find<TweenManager>()) return *manager;
    throw std::logic_error(std::string(caller) + ": no TweenManager serves the world of '" +
                           transform.gameObject().name() +
                           "'; create an Engine::Application (or add a manager to the world's services) before "
                           "creating tweens");
}

Tween Tweens::Move(Transform& transform, Vector3 to, float duration) {
    return Start<TransformVectorTween>("Tweens::Move", duration, transform, VectorProperty::Position, to);
}

Tween Tweens::MoveLocal(Transform& transform, Vector3 to, float duration) {
    return Start<TransformVectorTween>("Tweens::MoveLocal", duration, transform, VectorProperty::LocalPosition, to);
}

// The angles become a quaternion at once, so only the final orientation counts and the turn takes
// the short way: from 0 to 270 degrees about one axis it goes 90 degrees backwards, and 360
// degrees does not turn at all.
Tween Tweens::Rotate(Transform& transform, Vector3 eulerDegrees, float duration) {
    return Start<RotationTween>("Tweens::Rotate", duration, transform, false, EulerToQuaternion(eulerDegrees));
}

Tween Tweens::Rotate(Transform& transform, Quaternion to, float duration) {
    return Start<RotationTween>("Tweens::Rotate", duration, transform, false, to);
}

Tween Tweens::RotateLocal(Transform& transform, Vector3 eulerDegrees, float duration) {
    return Start<RotationTween>("Tweens::RotateLocal", duration, transform, true, EulerToQuaternion(eulerDegrees));
}

Tween Tweens::RotateLocal(Transform& transform, Quaternion to, float duration) {
    return Start<RotationTween>("Tweens::RotateLocal", duration, transform, true, to);
}

Tween Tweens::Scale(Transform& transform, Vector3 to, float duration) {
    return Start<TransformVectorTween>("Tweens::Scale", duration, transform, VectorProperty::LocalScale, to);
}

Tween Tweens::Scale(Transform& transform, float uniform, float duration) {
    return Start<TransformVectorTween>("Tweens::Scale", duration, transform, VectorProperty::LocalScale,
                                       Vector3(uniform));
}

Tween Tweens::Jump(Transform& transform, Vector3 target, float power, int jumps, float duration) {
    // Zero is allowed and gives a move without hops.
    if (jumps < 0) throw std::invalid_argument("Tweens::Jump: jumps must be >= 0, got " + std::to_string(jumps));
    return Start<JumpTween>("Tweens::Jump", duration, transform, target, power, jumps);
}

Tween Tweens::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (vibrato < 0) {
        throw std::invalid_argument("Tweens::PunchScale: vibrato must be >= 0, got " + std::to_string(vibrato));
    }
    return Start<PunchScaleTween>("Tweens::PunchScale", duration, transform, punch, vibrato, elasticity);
}

Tween Tweens::Float(TweenManager& manager, std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration) {
    return StartValue<float>(manager, "Tweens::Float", std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::Vector(TweenManager& manager, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                     Vector3 to, float duration) {
    return StartValue<Vector3>(manager, "Tweens::Vector", std::move(getter), std::move(setter), to, duration);
}

// Within Tweens the plain name Sequence means this function, so the handle type has to be written
// Engine::Sequence.
Engine::Sequence Tweens::Sequence(TweenManager& manager) {
    auto core = std::make_shared<SequenceCore>();
    // Registered while still empty; the manager advances it only in Update, so the caller can fill
    // it right after this returns.
    manager.Add(core);
    return Engine::Sequence(std::move(core));
}

Engine::Sequence Tweens::Delay(TweenManager& manager, float seconds, std::function<void()> onComplete) {
    // Checked before the sequence is made, so a bad value leaves no empty sequence in the manager.
    TweenCore::RequireTime("Tweens::Delay", "the delay", seconds);
    Engine::Sequence sequence = Sequence(manager);
    sequence.AppendInterval(seconds).OnComplete(std::move(onComplete));
    return sequence;
}

// Matches by the address of the Object base, the same value SetTarget stores for an Object.
std::size_t Tweens::Kill(TweenManager& manager, const Object& target, bool complete) {
    return Kill(manager, static_cast<const void*>(&target), complete);
}

// A null id matches nothing and returns 0, so untagged tweens are reached only through KillAll or
// their handles.
std::size_t Tweens::Kill(TweenManager& manager, const void* id, bool complete) { return manager.Kill(id, complete); }

std::size_t Tweens::KillAll(TweenManager& manager, bool complete) { return manager.KillAll(complete); }

bool Tweens::IsTweening(const TweenManager& manager, const Object& target) {
    return IsTweening(manager, static_cast<const void*>(&target));
}

bool Tweens::IsTweening(const TweenManager& manager, const void* id) { return manager.IsTweening(id); }

std::size_t Tweens::ActiveCount(const TweenManager& manager) { return manager.activeCount(); }

}  // namespace Engine
