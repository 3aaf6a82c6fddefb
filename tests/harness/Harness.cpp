#include "harness/Harness.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

#include <cmath>

namespace harness {

engine::WallClock::TimePoint Harness::ClockStart() {
    using namespace std::chrono;
    return sys_days{year{2025} / January / 6} + hours(12);
}

Harness::Harness() : _clock(std::make_shared<engine::VirtualWallClock>(ClockStart())) {
    engine::PreferencesStore::Open(_dataDirectory.Path());
    _previousClock = engine::Time::SetClock(_clock);
    engine::Input::Reset();
    _engine = std::make_unique<engine::Engine>();
    _engine->SetSceneLoader(engine::SceneBuilder::LoadSceneFromAssets);
}

// The default constructor has finished before the root changes, so the destructor runs even if
// this body throws.
Harness::Harness(std::filesystem::path assetsRoot) : Harness() {
    _previousAssetsRoot = engine::Resources::Root();
    engine::Resources::SetRoot(std::move(assetsRoot));
}

Harness::~Harness() {
    // Destroy steps may still read the clock, the store or the assets.
    _engine.reset();
    engine::Time::SetClock(_previousClock);
    engine::Log::SetEnabled(_logWasEnabled);
    if (_previousAssetsRoot) engine::Resources::SetRoot(*_previousAssetsRoot);
}

void Harness::LoadScene(const std::string& name) { _engine->LoadSceneNow(name); }

void Harness::Step(int frames, float deltaSeconds) {
    for (int i = 0; i < frames; ++i) _engine->Frame(deltaSeconds);
}

void Harness::StepSeconds(double seconds, float deltaSeconds) {
    // A little slack so 1 s of 1/60 s frames is 60 frames, not 61.
    auto frames = static_cast<int>(std::ceil(seconds / static_cast<double>(deltaSeconds) - 1e-6));
    Step(frames, deltaSeconds);
}

// The first name may match an object at any depth, not only a root. If the rest of the path fails
// below one match, the next object of that name is tried.
engine::GameObject* Harness::Find(const std::string& nameOrPath) const {
    auto slash = nameOrPath.find('/');
    const std::string first = nameOrPath.substr(0, slash);
    for (engine::GameObject* go : _engine->AllObjects(true)) {
        if (go->Name() != first) continue;
        engine::Transform* t = go->transform();
        // Walks one path part per round: in "Market/Shelf 1" start is 6, no further slash follows,
        // and the rest, "Shelf 1", is looked up. A plain name skips the loop.
        for (size_t start = slash; t && start != std::string::npos;) {
            auto next = nameOrPath.find('/', start + 1);
            t = t->Find(nameOrPath.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1));
            start = next;
        }
        if (t) return t->gameObject();
    }
    return nullptr;
}

}  // namespace harness
