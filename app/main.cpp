#include "engine/assets/SceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    int frames = 60;
    std::string scene = "Launch";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::stoi(argv[++i]);
    }
    engine::Engine e;
    e.SetSceneLoader(engine::SceneBuilder::LoadSceneFromAssets);
    e.LoadSceneNow(scene);
    for (int i = 0; i < frames; ++i) e.Frame(1.0f / 60.0f);
    return 0;
}
