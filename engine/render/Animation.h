#pragma once
// Plays one clip, its default clip (a generator's repair): on its first frame when playAutomatically is set, and
// whenever Play is called, from the beginning.
#include "engine/core/Component.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/ClipPlayer.h"

#include <memory>

namespace engine {

class Animation : public Component {
public:
    std::shared_ptr<const AnimationClip> clip;
    bool playAutomatically = false;

    void VisitFields(FieldVisitor& v) override;

    void Play() { _player.Start(clip); }
    void Stop() { _player.Stop(); }
    bool IsPlaying() const { return _player.Playing(); }

protected:
    void Start() override;
    void Update() override;

private:
    ClipPlayer _player;
};

}  // namespace engine
