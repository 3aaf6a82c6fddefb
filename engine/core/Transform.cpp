/*
 * Stores placement relative to the parent and works out world values by walking up to the root on
 * each call, so a moved ancestor needs no update below it. World setters convert through the
 * parent and write only local fields. Hierarchy edits keep two links in step, _parent here and
 * _children in the parent, and SetParent ends by letting the owner update its active state.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
// A zero divisor gives 0 on that axis instead of infinity or NaN, so an axis scaled to zero maps
// back to 0.
Vector3 SafeDivide(Vector3 v, Vector3 by) {
    auto d = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {d(v.x, by.x), d(v.y, by.y), d(v.z, by.z)};
}
}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = _localRotation * Vector3::Scale(local, _localScale) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    // Undoes TransformPoint in reverse order: with position 10 and scale 2 on x, local 1 goes to
    // 12, and 12 comes back as (12 - 10) / 2 = 1.
    return SafeDivide(_localRotation.Inverse() * (p - _localPosition), _localScale);
}

Vector3 Transform::Position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(Vector3 world) {
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(Quaternion world) {
    _localRotation = _parent ? _parent->Rotation().Inverse() * world : world;
}

// Multiplies axis by axis and ignores rotation, so under a rotated parent with uneven scale the
// result is approximate.
Vector3 Transform::LossyScale() const {
    return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // IsChildOf counts the transform itself, so this also rejects self-parenting; a loop would
    // make the walks to the root endless.
    if (parent && parent->IsChildOf(this)) throw std::invalid_argument("Cannot parent a transform to its own child");
    // World values and the active flag must be read while the old parent is still linked.
    Vector3 position = Position();
    Quaternion rotation = Rotation();
    Vector3 scale = LossyScale();
    bool wasActive = _owner->ActiveInHierarchy();
    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        _localScale = parent ? SafeDivide(scale, parent->LossyScale()) : scale;
    }
    _owner->OnReparented(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) throw std::out_of_range("Transform child out of bounds");
    return _children[static_cast<size_t>(index)];
}

size_t Transform::SiblingsCount() const { return _parent ? _parent->_children.size() : 1; }

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;  // roots keep their creation order
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;  // root order is creation order
    auto& s = _parent->_children;
    // Removed first, so index counts among the remaining siblings: moving A to 1 in [A, B, C]
    // gives [B, A, C].
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Find(const std::string& childName) const {
    for (auto* child : _children)
        if (child->_owner->Name() == childName) return child;
    return nullptr;
}

}  // namespace engine
