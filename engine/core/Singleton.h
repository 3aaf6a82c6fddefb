#pragma once
// The static Instance of a scene component, in one of the two policies the game uses, held as a weak handle:
// an Instance whose object was destroyed (also with its scene) reads as none.
//
//   class SFXManager : public engine::Component,
//                      public engine::Singleton<SFXManager, engine::SingletonPolicy::FirstLiveWins> {
//   protected:
//       void Awake() override {
//           if (!RegisterInstance(this)) Destroy(gameObject());  // a live one is there already
//       }
//   };
//   ... SFXManager::Instance()->PlaySFX(...);
//
// FirstLiveWins keeps the first live instance: a later one is told so (RegisterInstance returns false) and
// decides itself whether to log, destroy itself or carry on. LatestWins hands Instance to every new one.
#include "engine/core/Handle.h"

namespace engine {

enum class SingletonPolicy { FirstLiveWins, LatestWins };

template <class T, SingletonPolicy Policy>
class Singleton {
public:
    // Null when none was registered or the registered one is destroyed.
    static T* Instance() { return _instance.Get(); }

protected:
    // True when candidate is Instance now.
    static bool RegisterInstance(T* candidate) {
        if constexpr (Policy == SingletonPolicy::FirstLiveWins) {
            if (_instance && _instance.Get() != candidate) return false;
        }
        _instance = candidate;
        return true;
    }

private:
    static inline Handle<T> _instance;
};

}  // namespace engine
