/*
 * Keeps the clock of one clip and writes its tracks into the objects below a root. Start resets
 * the clock, Advance moves it and wraps or ends it, and Apply samples each track at the resulting
 * time.
 */
#include "engine/render/ClipPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>

namespace engine {

namespace {

// The object at a path of child names below root ("" is root itself); null when a name is missing.
GameObject* Find(GameObject& root, const std::string& path) {
    Transform* t = root.transform();
    size_t start = 0;
    while (t && start < path.size()) {
        // For "Body/LegL" the first pass finds Body and the second finds LegL below it; a missing
        // child makes t null and ends the loop.
        size_t end = path.find('/', start);
        t = t->Find(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return t ? t->gameObject() : nullptr;
}

}  // namespace

void ClipPlayer::Start(std::shared_ptr<const AnimationClip> clip) {
    _clip = std::move(clip);
    _time = 0.0f;
    _playing = _clip != nullptr;
    _fresh = true;
}

void ClipPlayer::Advance(GameObject& root, float deltaSeconds) {
    if (!_playing) return;
    // The first call leaves the time at 0, so a long frame cannot skip the clip's beginning.
    if (_fresh) {
        _fresh = false;
    } else {
        _time += deltaSeconds;
    }
    const float length = _clip->Length();
    if (_clip->Loop() && length > 0.0f) {
        // fmod keeps the overshoot: with length 0.6, a time of 0.7 becomes 0.1, so the loop does
        // not lose time.
        _time = std::fmod(_time, length);
    } else if (_time >= length) {
        // Apply still runs after this, so the end pose is written once before later calls return
        // early.
        _time = length;
        _playing = false;
    }
    Apply(root);
}

void ClipPlayer::Apply(GameObject& root) const {
    for (const auto& track : _clip->Tracks()) {
        // Looked up on each call, so children may come and go while the clip plays; a track
        // without its object is skipped.
        GameObject* target = Find(root, track.path);
        if (!target) continue;
        Transform* t = target->transform();
        switch (track.property) {
            case AnimationClip::Property::Position: t->SetLocalPosition(AnimationClip::ValueAt(track, _time)); break;
            case AnimationClip::Property::Scale: t->SetLocalScale(AnimationClip::ValueAt(track, _time)); break;
            case AnimationClip::Property::Rotation: t->SetLocalEulerAngles(AnimationClip::ValueAt(track, _time)); break;
            case AnimationClip::Property::Sprite:
                if (auto* renderer = target->GetComponent<SpriteRenderer>())
                    renderer->sprite = AnimationClip::SpriteAt(track, _time);
                break;
        }
    }
}

}  // namespace engine
