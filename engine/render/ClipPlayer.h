#pragma once
// Plays one animation clip on an object's subtree, shared by Animator and Animation. A looping clip wraps; a
// clip that does not loop stops on its last frame.
#include "engine/render/AnimationClip.h"

#include <memory>

namespace engine {

class GameObject;

class ClipPlayer {
public:
    // Starts the clip from its beginning (a null clip stops).
    void Start(std::shared_ptr<const AnimationClip> clip);
    void Stop() { _playing = false; }
    bool Playing() const { return _playing; }
    const AnimationClip* Clip() const { return _clip.get(); }

    // Moves the clip on and applies it to root's subtree; the first call after Start applies the first frame.
    void Advance(GameObject& root, float deltaSeconds);

private:
    void Apply(GameObject& root) const;

    std::shared_ptr<const AnimationClip> _clip;
    float _time = 0.0f;
    bool _playing = false;
    bool _fresh = false;
};

}  // namespace engine
