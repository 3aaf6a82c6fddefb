/*
 * Drives a button's onClick event with simulated presses and checks what it calls and in what
 * order. Scenes are JSON text in which a wired call names its target by object id, then a
 * component and a method; further listeners are added in code once the scene is built. The called
 * methods append to one static log, which the tests compare with the expected sequence of labels.
 * The later tests turn to wiring that must be refused at load, to a copied button whose references
 * must follow the copy, and to the tint of each button state.
 */
#include "CallRecorder.h"
#include "UiTest.h"

#include "engine/assets/Instantiate.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"

#include <stdexcept>

namespace uitest {
namespace {

using engine::Json;
using engine::Vector2;

// The scene gives "Play" a size of 200 by 100 around this point, so it covers x 440 to 640 and y
// 910 to 1010.
constexpr Vector2 kButtonCentre{540, 960};

// A canvas with the button "Play" in its middle wired to onClick, a recorder and a panel.
Json SceneWith(const Json& onClick) {
    // The ids matter to the callers: their wired calls refer to the recorder as 3 and to the panel
    // as 4, and error messages are expected to name "Play" as id 2.
    Json scene = Json::parse(R"({"objects": [
        {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
        {"id": 2, "name": "Play", "parent": 1, "components": [
            {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"}, {"type": "Button"}]},
        {"id": 3, "name": "Recorder", "components": [{"type": "CallRecorder", "label": "persistent"}]},
        {"id": 4, "name": "Panel"}
    ]})");
    // Reaches the Button by position: object 1 is "Play" and its component 2 is the Button.
    // Reordering the JSON above would put the calls on the wrong component.
    scene["objects"][1]["components"][2]["onClick"] = onClick;
    return scene;
}

class ButtonTest : public UiTest {
protected:
    // The log is static and outlives a single test, so each fixture starts by emptying it;
    // otherwise entries from an earlier test would show up in the comparisons.
    ButtonTest() { CallRecorder::Calls().clear(); }

    // Call this only after Build, since the result of Find is dereferenced without a check.
    engine::Button* Play() { return runtime.Find("Play")->GetComponent<engine::Button>(); }
    CallRecorder* Recorder() { return runtime.Find("Recorder")->GetComponent<CallRecorder>(); }
    static std::vector<std::string>& Calls() { return CallRecorder::Calls(); }
};

TEST_F(ButtonTest, SceneWiredCallsRunFirstThenRunTimeListenersInOrder) {
    Build(SceneWith(Json::parse(R"([
        {"target": 3, "component": "CallRecorder", "method": "Record"},
        {"target": 4, "component": "GameObject", "method": "SetActive", "argument": false},
        {"target": 3, "component": "CallRecorder", "method": "Remember", "argument": true}])")));
    engine::GameObject* panel = runtime.Find("Panel");
    // The label depends on the panel's state at the moment this listener runs, so the expected
    // text proves that the wired SetActive(false) had already taken effect, not merely that it ran
    // at some point in the click.
    Play()->onClick.AddListener([&] {
        Calls().push_back(panel->ActiveSelf() ? "lambda sees panel" : "lambda after SetActive");
    });
    // A separate recorder with its own label, so that its entry can be told from the scene's
    // recorder in the shared log.
    auto* member = engine::GameObject::Create("Member")->AddComponent<CallRecorder>();
    member->label = "member";
    Play()->onClick.AddListener(member, &CallRecorder::Record);

    Click(kButtonCentre);
    // Record logs the bare label and Remember(true) adds "=on", which gives the first two entries.
    // SetActive logs nothing itself and is seen through the lambda's text.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"persistent", "persistent=on", "lambda after SetActive", "member"}));
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(ButtonTest, ListenersRemovedDuringAClickStillRunForThatClickOnly) {
    Build(SceneWith(Json::parse(R"([{"target": 3, "component": "CallRecorder", "method": "Record"}])")));
    auto* first = engine::GameObject::Create("First")->AddComponent<CallRecorder>();
    first->label = "first";
    auto* second = engine::GameObject::Create("Second")->AddComponent<CallRecorder>();
    second->label = "second";
    auto& onClick = Play()->onClick;
    // The order of registration is the point here: "first" has already run when the remover
    // removes it, while "second" is still waiting. Only "second" shows that a click works through
    // the listeners it started with.
    onClick.AddListener(first, &CallRecorder::Record);
    onClick.AddListener([&] {
        Calls().push_back("remover");
        onClick.RemoveListener(first, &CallRecorder::Record);
        onClick.RemoveListener(second, &CallRecorder::Record);
    });
    onClick.AddListener(second, &CallRecorder::Record);

    Click(kButtonCentre);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"persistent", "first", "remover", "second"}));

    Calls().clear();
    Click(kButtonCentre);
    // The removals count from the next click on. The remover runs again and asks to remove
    // listeners that are already gone, which must do no harm.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"persistent", "remover"}));

    // Removing every run-time listener from inside one keeps the scene's calls.
    onClick.AddListener([&] { onClick.RemoveAllListeners(); });
    Calls().clear();
    // This click is the one that empties the list, so its own log entries are thrown away and the
    // next click is examined instead.
    Click(kButtonCentre);
    Calls().clear();
    Click(kButtonCentre);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"persistent"}));
    // The count covers run-time listeners only: it is zero although the wired call has just run.
    EXPECT_EQ(onClick.ListenerCount(), 0u);
}

TEST_F(ButtonTest, ACallWhoseTargetIsGoneIsSkippedAndAThrowingListenerIsLogged) {
    Build(SceneWith(Json::parse(R"([
        {"target": 4, "component": "GameObject", "method": "SetActive", "argument": false},
        {"target": 3, "component": "CallRecorder", "method": "Record"}])")));
    engine::Object::Destroy(runtime.Find("Panel"));
    // Runs a frame so that the destruction has taken effect before the click tries the call wired
    // to the panel.
    Frame();
    // Has to exist before the click, because the error is logged while the listeners run.
    engine::LogCapture log;
    Play()->onClick.AddListener([] { throw std::runtime_error("listener broke"); });

    Click(kButtonCentre);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"persistent"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "listener broke"));
    // The throwing listener is still attached. A second "persistent" entry shows that neither the
    // exception nor the missing target stopped the event from working on later clicks.
    Click(kButtonCentre);
    EXPECT_EQ(Calls().size(), 2u);
}

// One wired call that must be refused: call is the JSON of a single onClick entry and problem is a
// fragment that the error message must contain.
struct BadCall {
    const char* name;
    const char* call;
    const char* problem;
};

TEST_F(ButtonTest, AWiredCallThatCannotBeResolvedIsAnErrorAtLoad) {
    const BadCall cases[] = {
        {"unknown method", R"({"target": 3, "component": "CallRecorder", "method": "Missing"})",
         "no method 'CallRecorder.Missing' is registered"},
        {"target without the component", R"({"target": 4, "component": "CallRecorder", "method": "Record"})",
         "object 'Panel' has no component 'CallRecorder'"},
        {"bool method without argument", R"({"target": 3, "component": "CallRecorder", "method": "Remember"})",
         "method 'CallRecorder.Remember' takes a bool argument"},
        {"argument to a method without one",
         R"({"target": 3, "component": "CallRecorder", "method": "Record", "argument": true})",
         "method 'CallRecorder.Record' takes no argument"},
        {"object method other than SetActive", R"({"target": 4, "component": "GameObject", "method": "Destroy"})",
         "no method 'GameObject.Destroy' is registered"},
        {"no target", R"({"target": null, "component": "CallRecorder", "method": "Record"})",
         "a persistent call needs a target"},
        {"dangling target", R"({"target": 99, "component": "CallRecorder", "method": "Record"})",
         "dangling reference to id 99"},
        {"unknown field", R"({"target": 3, "component": "CallRecorder", "method": "Record", "arg": 1})",
         "field 'arg': unknown field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // onClick takes a list, so the single call is wrapped in an array.
        Json calls = Json::array({Json::parse(c.call)});
        try {
            Build(SceneWith(calls));
            // Reports the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "the scene built";
        } catch (const engine::SceneDataError& e) {
            std::string message = e.what();
            // The message has to name the object that holds the faulty call, not the call's
            // target, so that the wiring can be found in the scene.
            EXPECT_NE(message.find("object 'Play' (id 2)"), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
}

TEST_F(ButtonTest, ACopyOfAButtonCallsIntoItsOwnCopiedTree) {
    // The call's target, "Check", is a child of the button itself. It therefore lies inside the
    // tree that gets copied, and the copied call has to point at the copied child.
    Build(Json::parse(R"({"objects": [
        {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
        {"id": 2, "name": "Row", "parent": 1, "components": [
            {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [0, -300]},
            {"type": "Image"},
            {"type": "Button", "onClick": [{"target": 3, "component": "GameObject", "method": "SetActive",
                                            "argument": false}]}]},
        {"id": 3, "name": "Check", "parent": 2, "components": [{"type": "RectTransform"}]}
    ]})"));
    engine::GameObject* row = runtime.Find("Row");
    engine::GameObject* copy = engine::Instantiate(row, row->transform()->Parent());
    // Moves the copy away from the original: "Row" is centred at y 960 - 300 = 660 and the copy at
    // 960 + 300 = 1260. With a height of 100 they do not overlap, so the click below can reach
    // only the copy.
    copy->GetComponent<engine::RectTransform>()->anchoredPosition = {0, 300};

    Click({540, 960 + 300});
    // Both trees hold a "Check", so each is looked up from its own root instead of by a search of
    // the whole scene.
    EXPECT_FALSE(copy->transform()->Find("Check")->gameObject()->ActiveSelf());
    EXPECT_TRUE(row->transform()->Find("Check")->gameObject()->ActiveSelf());
}

TEST_F(ButtonTest, ThePressedAndDisabledLooksTintTheTargetGraphic) {
    Build(SceneWith(Json::array()));
    engine::Button* play = Play();
    auto* image = play->GetComponent<engine::Image>();
    // A green of 0.5 makes the product visible: the drawn colour must be the image's own colour
    // times the tint, not one replacing the other.
    image->color = {1.0f, 0.5f, 1.0f, 1.0f};

    Press(kButtonCentre);
    EXPECT_EQ(image->StateTint(), play->pressedColor);
    auto drawn = Draw().Only(DrawCall::Kind::Rect);
    // "Play" has the scene's only image, and without a sprite it is drawn as a plain rectangle.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].color.g, 0.5f * play->pressedColor.g);

    Release(kButtonCentre);
    EXPECT_EQ(image->StateTint(), play->normalColor);

    play->interactable = false;
    // interactable is set directly as a field, so a frame is run for the button to bring its tint
    // up to date.
    Frame();
    EXPECT_EQ(image->StateTint(), play->disabledColor);
}

}  // namespace
}  // namespace uitest
