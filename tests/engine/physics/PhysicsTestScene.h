#pragma once
// A small world for physics tests: objects with bodies and colliders, a listener that records what it hears,
// and fixed steps driven through Engine::Frame.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

// Records "enter Other", "stay Other" and "exit Other" lines, with an optional reaction to each call.
class TriggerRecorder final : public Component, public ITriggerListener {
public:
    std::vector<std::string> calls;
    std::function<void(const std::string& what, Collider2D& other)> onCall;

    void OnTriggerEnter2D(Collider2D& other) override { Record("enter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Record("stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Record("exit", other); }

    size_t Count(const std::string& line) const {
        size_t n = 0;
        for (const auto& c : calls) n += c == line ? 1 : 0;
        return n;
    }
    // The calls other than stays, in order.
    std::vector<std::string> Changes() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind("stay", 0) != 0) out.push_back(c);
        return out;
    }

private:
    void Record(const char* what, Collider2D& other) {
        std::string line = std::string(what) + " " + other.gameObject()->Name();
        calls.push_back(line);
        if (onCall) onCall(what, other);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;

    GameObject* Make(const std::string& name, Vector2 position, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
        go->transform()->SetPosition(position);
        return go;
    }
    Rigidbody2D* AddBody(GameObject* go, RigidbodyType2D type) {
        auto* body = go->AddComponent<Rigidbody2D>();
        body->bodyType = type;
        return body;
    }
    BoxCollider2D* AddBox(GameObject* go, Vector2 size, bool trigger) {
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
    CircleCollider2D* AddCircle(GameObject* go, float radius, bool trigger) {
        auto* circle = go->AddComponent<CircleCollider2D>();
        circle->radius = radius;
        circle->isTrigger = trigger;
        return circle;
    }
    TriggerRecorder* Listen(GameObject* go) { return go->AddComponent<TriggerRecorder>(); }
    // Each frame is exactly one fixed step.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(Time::FixedDeltaTime());
    }
};

}  // namespace physics_test
