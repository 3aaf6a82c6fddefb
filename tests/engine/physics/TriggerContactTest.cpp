/*
 * Puts colliders, bodies and recorders into a scene, runs fixed steps, and compares the trigger
 * calls each object heard with the expected list. A contact is expected only where two colliders
 * overlap, at least one is a trigger, they do not share a body, and at least one moves. Objects
 * are set up first, then Steps or engine.Frame advances the simulation, and the recorders are read
 * afterwards, since no call is made outside a step. Changes() gives the enters and exits without
 * the stays, which are counted separately.
 */
#include "PhysicsTestScene.h"

#include "engine/physics/PolygonCollider2D.h"

namespace physics_test {
namespace {

using Calls = std::vector<std::string>;

// ---- who hears of a contact ----------------------------------------------------------------------------------

enum class Mover { KinematicByVelocity, KinematicMovedByCode, DynamicByVelocity };

// The name becomes the suffix of the generated test's name, so each value needs its own, made of
// letters and digits only.
std::string MoverName(Mover mover) {
    switch (mover) {
        case Mover::KinematicByVelocity: return "KinematicByVelocity";
        case Mover::KinematicMovedByCode: return "KinematicMovedByCode";
        case Mover::DynamicByVelocity: return "DynamicByVelocity";
    }
    // All enumerators return above. This line only keeps control from running off the end of a
    // function that must return a string.
    return "";
}

// PhysicsTest is already a complete fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class MovingIntoStaticTrigger : public PhysicsTest, public ::testing::WithParamInterface<Mover> {};

TEST_P(MovingIntoStaticTrigger, EntersAndLeavesAZoneOnAnObjectWithoutBody) {
    GameObject* zone = Make("Zone", {3, 0});
    AddBox(zone, {1, 1}, true);
    TriggerRecorder* zoneHears = Listen(zone);

    GameObject* walker = Make("Walker", {0, 0});
    Rigidbody2D* body =
        AddBody(walker, GetParam() == Mover::DynamicByVelocity ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
    AddCircle(walker, 0.25f, false);  // a solid walker: the zone is the trigger
    TriggerRecorder* walkerHears = Listen(walker);

    // 5 units per second for 1.2 s: from x = 0 through the zone (2.25 .. 3.75 with the radius) to x = 6.
    for (int i = 0; i < 60; ++i) {
        // One mover changes the transform directly, by the same 0.1 per step that 5 units per
        // second give at 0.02 s a step. The others get their whole velocity anew before each step,
        // so nothing the previous step did to it carries over.
        if (GetParam() == Mover::KinematicMovedByCode) {
            walker->transform()->SetPosition(walker->transform()->Position() + Vector3{0.1f, 0, 0});
        } else {
            body->SetVelocity({5, 0});
        }
        Steps(1);
    }

    // The exact lists also show that crossing the zone gives a single enter and a single exit,
    // however many steps the overlap lasts.
    EXPECT_EQ(zoneHears->Changes(), (Calls{"enter Walker", "exit Walker"}));
    EXPECT_EQ(walkerHears->Changes(), (Calls{"enter Zone", "exit Zone"}));
    // About 1.5 units of overlap at 0.1 per step.
    EXPECT_NEAR(static_cast<double>(zoneHears->Count("stay Walker")), 15.0, 1.0);
    // 60 steps of 0.1 end at 6.0, so the trigger did not hold the solid walker back. The tolerance
    // is for rounding added up over the steps.
    EXPECT_NEAR(walker->transform()->Position().x, 6.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Movers, MovingIntoStaticTrigger,
                         ::testing::Values(Mover::KinematicByVelocity, Mover::KinematicMovedByCode,
                                           Mover::DynamicByVelocity),
                         [](const auto& info) { return MoverName(info.param); });

// All three pairs overlap: the zone spans -1 to 1, which covers both probe centres, and the probes
// are 0.3 apart with radii adding up to 0.6. The zone has no body and needs none, because the
// other side of each of its pairs has one that can move. The lists fix the order of the enters as
// well as their number.
TEST_F(PhysicsTest, TriggerToTriggerContactsReachBothSides) {
    GameObject* zone = Make("Zone", {0, 0});
    AddBox(zone, {2, 2}, true);
    GameObject* probe = Make("Probe", {0.5f, 0});
    AddBody(probe, RigidbodyType2D::Kinematic);
    AddCircle(probe, 0.3f, true);
    GameObject* other = Make("OtherProbe", {0.8f, 0});
    AddBody(other, RigidbodyType2D::Kinematic);
    AddCircle(other, 0.3f, true);
    TriggerRecorder* zoneHears = Listen(zone);
    TriggerRecorder* probeHears = Listen(probe);
    TriggerRecorder* otherHears = Listen(other);

    Steps(1);

    EXPECT_EQ(zoneHears->Changes(), (Calls{"enter Probe", "enter OtherProbe"}));
    EXPECT_EQ(probeHears->Changes(), (Calls{"enter Zone", "enter OtherProbe"}));
    EXPECT_EQ(otherHears->Changes(), (Calls{"enter Zone", "enter Probe"}));
}

// A, B and C overlap one another and are all triggers, but none of them can move. D spans 9.5 to
// 10.5 and E starts at 10, so they overlap and can move, but neither is a trigger. The two groups
// are far apart, so no mixed pair arises.
TEST_F(PhysicsTest, PairsThatNeverMoveOrHaveNoTriggerAreNotReported) {
    // Two static triggers, a static body's trigger on them, and two solid moving bodies touching each other.
    GameObject* a = Make("A", {0, 0});
    AddBox(a, {2, 2}, true);
    GameObject* b = Make("B", {0.5f, 0});
    AddBox(b, {2, 2}, true);
    GameObject* c = Make("C", {0, 0.5f});
    AddBody(c, RigidbodyType2D::Static);
    AddBox(c, {2, 2}, true);
    GameObject* d = Make("D", {10, 0});
    AddBody(d, RigidbodyType2D::Kinematic);
    AddBox(d, {1, 1}, false);
    GameObject* e = Make("E", {10.5f, 0});
    AddBody(e, RigidbodyType2D::Dynamic);
    AddBox(e, {1, 1}, false);
    std::vector<TriggerRecorder*> all{Listen(a), Listen(b), Listen(c), Listen(d), Listen(e)};

    Steps(3);

    // The raw calls are checked instead of Changes(), so that a stray stay fails the test too.
    for (auto* recorder : all) EXPECT_TRUE(recorder->calls.empty()) << recorder->gameObject()->Name();
}

// The body is on the parent and the collider on the child. A contact of that collider has to reach
// the listeners on both objects, and the zone in turn is heard of under its own name.
TEST_F(PhysicsTest, ColliderOnAChildMovesWithTheBodyAndBothObjectsHear) {
    GameObject* zone = Make("Zone", {2, 0});
    AddBox(zone, {1, 1}, true);
    GameObject* mascot = Make("Mascot", {0, 0});
    Rigidbody2D* body = AddBody(mascot, RigidbodyType2D::Kinematic);
    GameObject* feet = Make("Feet", {0, 0}, mascot);
    feet->transform()->SetLocalPosition({1.0f, 0, 0});  // the trigger sits one unit ahead of the body
    AddCircle(feet, 0.2f, true);
    TriggerRecorder* mascotHears = Listen(mascot);
    TriggerRecorder* feetHears = Listen(feet);

    // The feet start at x = 1.0, short of the 1.3 where contact begins, so the first step must
    // stay silent.
    Steps(1);
    EXPECT_TRUE(mascotHears->calls.empty());

    body->SetVelocity({10, 0});  // 0.2 per step: the feet reach the zone's edge (1.3 with the radius) after 2
    Steps(2);
    // Two steps bring the feet from 1.0 to 1.4, just past 1.3. At rest there the overlap goes on,
    // so the extra step must add neither a second enter nor an exit.
    body->SetVelocity({});
    Steps(1);

    EXPECT_EQ(mascotHears->Changes(), (Calls{"enter Zone"}));
    EXPECT_EQ(feetHears->Changes(), (Calls{"enter Zone"}));
    // A collider finds its body on its own object or on a parent. The zone has neither and reports
    // null, while the feet report the mascot's body.
    EXPECT_EQ(zone->GetComponent<BoxCollider2D>()->AttachedRigidbody(), nullptr);
    EXPECT_EQ(feet->GetComponent<CircleCollider2D>()->AttachedRigidbody(), body);
}

// The small solid circle lies wholly inside the trigger circle and the body is dynamic. Sharing
// one body is all that keeps this pair from being reported.
TEST_F(PhysicsTest, TwoCollidersOfOneBodyDoNotTouchEachOther) {
    GameObject* mascot = Make("Mascot", {0, 0});
    AddBody(mascot, RigidbodyType2D::Dynamic);
    AddCircle(mascot, 0.5f, false);
    AddCircle(mascot, 1.0f, true);
    TriggerRecorder* hears = Listen(mascot);

    Steps(2);

    EXPECT_TRUE(hears->calls.empty());
}

// ---- when contacts begin and end -----------------------------------------------------------------------------

enum class Switch { Component, Object };

class SwitchedOverAnOverlap : public PhysicsTest, public ::testing::WithParamInterface<Switch> {
protected:
    // Runs the same scenario through either switch: the collider alone, with its object staying
    // active, or the whole object with everything on it.
    void SetOn(GameObject* go, Collider2D* collider, bool on) {
        if (GetParam() == Switch::Component) {
            collider->SetEnabled(on);
        } else {
            go->SetActive(on);
        }
    }
};

TEST_P(SwitchedOverAnOverlap, EnablingEntersAndDisablingExits) {
    GameObject* zone = Make("Zone", {0, 0});
    BoxCollider2D* zoneCollider = AddBox(zone, {2, 2}, true);
    GameObject* walker = Make("Walker", {0, 0});
    AddBody(walker, RigidbodyType2D::Kinematic);
    AddCircle(walker, 0.5f, false);
    TriggerRecorder* walkerHears = Listen(walker);
    // Switched off before the first step, so the overlap that exists from the start must not be
    // reported.
    SetOn(zone, zoneCollider, false);
    Steps(1);
    EXPECT_TRUE(walkerHears->calls.empty());

    // Switching on only makes the pair possible again. The enter waits for the next step, so code
    // that flips the switch is never re-entered by a callback.
    SetOn(zone, zoneCollider, true);
    EXPECT_TRUE(walkerHears->calls.empty()) << "nothing is called inside the switch";
    Steps(1);
    EXPECT_EQ(walkerHears->Changes(), (Calls{"enter Zone"}));

    SetOn(zone, zoneCollider, false);
    Steps(1);
    EXPECT_EQ(walkerHears->Changes(), (Calls{"enter Zone", "exit Zone"}));
    // Further steps with the zone still off show that the exit is given once and not repeated.
    Steps(2);
    EXPECT_EQ(walkerHears->Changes(), (Calls{"enter Zone", "exit Zone"}));
}

// Here the walker, the side that hears, is the one switched off, after one step has made the
// contact. The zone stays active and must hear the exit in both cases.
TEST_P(SwitchedOverAnOverlap, TheSwitchedSideHearsOnlyWhileItsObjectIsActive) {
    GameObject* zone = Make("Zone", {0, 0});
    AddBox(zone, {2, 2}, true);
    GameObject* walker = Make("Walker", {0, 0});
    AddBody(walker, RigidbodyType2D::Kinematic);
    CircleCollider2D* walkerCollider = AddCircle(walker, 0.5f, false);
    TriggerRecorder* walkerHears = Listen(walker);
    TriggerRecorder* zoneHears = Listen(zone);
    Steps(1);

    SetOn(walker, walkerCollider, false);
    Steps(1);

    // A disabled collider's object is still active and hears its exit; a deactivated one hears nothing.
    Calls expected{"enter Zone"};
    // The component case expects enter and exit, the object case the enter alone, since a
    // deactivated object gets no calls even for its own exit.
    if (GetParam() == Switch::Component) expected.push_back("exit Zone");
    EXPECT_EQ(walkerHears->Changes(), expected);
    EXPECT_EQ(zoneHears->Changes(), (Calls{"enter Walker", "exit Walker"}));
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchedOverAnOverlap, ::testing::Values(Switch::Component, Switch::Object),
                         [](const auto& info) {
                             return std::string(info.param == Switch::Component ? "Component" : "Object");
                         });

TEST_F(PhysicsTest, StayIsReportedOncePerFixedStepForEachSide) {
    GameObject* zone = Make("Zone", {0, 0});
    AddBox(zone, {2, 2}, true);
    GameObject* walker = Make("Walker", {0, 0});
    AddBody(walker, RigidbodyType2D::Kinematic);
    AddCircle(walker, 0.5f, true);
    TriggerRecorder* zoneHears = Listen(zone);
    TriggerRecorder* walkerHears = Listen(walker);

    // 0.01 s is shorter than the 0.02 s step, so the time is only carried over. With the next 0.09
    // s it makes 0.1 s, which is five steps inside a single frame.
    engine.Frame(0.01f);  // no fixed step yet
    EXPECT_TRUE(zoneHears->calls.empty());
    engine.Frame(0.09f);  // 0.1 s in all: five steps

    // Five stays in five steps mean that the step reporting the enter reports a stay as well, with
    // the enter coming first.
    EXPECT_EQ(zoneHears->calls.front(), "enter Walker");
    EXPECT_EQ(zoneHears->Count("stay Walker"), 5u);
    EXPECT_EQ(walkerHears->Count("stay Zone"), 5u);
}

// The fields are written directly, with no call to announce the change, so the step itself has to
// notice them.
TEST_F(PhysicsTest, ShapeChangesDuringPlayTakeEffectAtTheNextStep) {
    GameObject* zone = Make("Zone", {0, 0});
    CircleCollider2D* circle = AddCircle(zone, 0.5f, true);
    GameObject* walker = Make("Walker", {2, 0});
    AddBody(walker, RigidbodyType2D::Kinematic);
    CircleCollider2D* walkerCollider = AddCircle(walker, 0.5f, false);
    TriggerRecorder* hears = Listen(walker);
    // The centres are 2 apart and the radii add up to 1.0, so there is no contact yet.
    Steps(1);
    EXPECT_TRUE(hears->calls.empty());

    // The radii now add up to 2.5, more than the distance of 2, though neither object has moved.
    circle->radius = 2.0f;
    Steps(1);
    EXPECT_EQ(hears->Changes(), (Calls{"enter Zone"}));

    // The circles still overlap. Losing the only trigger of the pair is enough to end the contact
    // with an exit.
    circle->isTrigger = false;  // two solid colliders: no contact to report
    Steps(1);
    EXPECT_EQ(hears->Changes(), (Calls{"enter Zone", "exit Zone"}));

    circle->isTrigger = true;
    // The offset puts the walker's circle at x = 7, out of reach of the radius sum of 2.5. Both
    // changes are taken up by the same step, so the restored trigger flag gives no enter.
    walkerCollider->offset = {5, 0};
    Steps(1);
    EXPECT_EQ(hears->Changes(), (Calls{"enter Zone", "exit Zone"}));
}

// ---- the calls are made after the step and survive what the callbacks do ---------------------------------------

TEST_F(PhysicsTest, CallsComeAfterTheStepWithPositionsWrittenBack) {
    GameObject* zone = Make("Zone", {1, 0});
    AddBox(zone, {0.5f, 0.5f}, true);
    GameObject* walker = Make("Walker", {0, 0});
    Rigidbody2D* body = AddBody(walker, RigidbodyType2D::Dynamic);
    AddCircle(walker, 0.25f, false);
    TriggerRecorder* zoneHears = Listen(zone);
    // Starts at the walker's old position, so a callback that ran before the positions were
    // written back would leave 0 here and fail the check for 0.6.
    float seenX = 0.0f;
    zoneHears->onCall = [&](const std::string& what, Collider2D& other) {
        if (what == "enter") seenX = other.transform()->Position().x;
    };

    body->SetVelocity({30, 0});  // 0.6 per step: in the zone (0.5 .. 1.5 with the radius) after one
    Steps(1);

    EXPECT_EQ(zoneHears->Changes(), (Calls{"enter Walker"}));
    EXPECT_NEAR(seenX, 0.6f, 1e-3f);
}

// First and Second overlap as well, but neither has a body, so the walker's contacts are the only
// ones.
TEST_F(PhysicsTest, DestroyedCollidersAreDroppedFromPendingAndLaterCalls) {
    GameObject* first = Make("First", {0, 0});
    AddBox(first, {2, 2}, true);
    GameObject* second = Make("Second", {0.2f, 0});
    AddBox(second, {2, 2}, true);
    TriggerRecorder* firstHears = Listen(first);
    TriggerRecorder* secondHears = Listen(second);
    GameObject* walker = Make("Walker", {0, 0});
    AddBody(walker, RigidbodyType2D::Kinematic);
    AddCircle(walker, 0.5f, false);
    // The first enter the walker hears destroys it: none of its other pending calls may run.
    int walkerCalls = 0;
    // The counter is a local captured by reference, so it can still be read once the walker and
    // its recorder are gone.
    Listen(walker)->onCall = [&](const std::string&, Collider2D&) {
        ++walkerCalls;
        Object::Destroy(walker);
    };

    Steps(1);
    EXPECT_EQ(walkerCalls, 1);
    // Of the four enters for the two pairs, one zone hears its own, then the walker hears one and
    // is destroyed. The rest, stays included, are dropped. Adding both recorders together leaves
    // open which zone came first.
    EXPECT_EQ(firstHears->calls.size() + secondHears->calls.size(), 1u) << "only the call made before it went";

    Steps(3);  // the walker is gone: no exit for it, nothing else
    EXPECT_EQ(firstHears->calls.size() + secondHears->calls.size(), 1u);
}

TEST_F(PhysicsTest, DestroyingAnOverlappingObjectGivesTheOtherSideNoCall) {
    GameObject* zone = Make("Zone", {0, 0});
    AddBox(zone, {2, 2}, true);
    TriggerRecorder* zoneHears = Listen(zone);
    GameObject* walker = Make("Walker", {0, 0});
    AddBody(walker, RigidbodyType2D::Kinematic);
    AddCircle(walker, 0.5f, false);
    Steps(1);
    // Forgets the enter and the stay of the first step, so that whatever is found later can only
    // come from the destruction.
    zoneHears->calls.clear();

    // Unlike a collider that is switched off, a destroyed one ends its contact silently: the zone
    // hears no exit.
    Object::Destroy(walker);
    Steps(2);

    EXPECT_TRUE(zoneHears->calls.empty());
}

// The zone switches its own collider off while the calls for the enter are being made. Unlike
// destruction, this drops nothing: the walker still gets its enter, and both sides get the exit
// within the two steps.
TEST_F(PhysicsTest, CallbacksMaySwitchCollidersOffAndTheirExitsFollow) {
    GameObject* zone = Make("Zone", {0, 0});
    BoxCollider2D* zoneCollider = AddBox(zone, {2, 2}, true);
    TriggerRecorder* zoneHears = Listen(zone);
    GameObject* walker = Make("Walker", {0, 0});
    AddBody(walker, RigidbodyType2D::Kinematic);
    AddCircle(walker, 0.5f, false);
    TriggerRecorder* walkerHears = Listen(walker);
    zoneHears->onCall = [&](const std::string& what, Collider2D&) {
        if (what == "enter") zoneCollider->SetEnabled(false);  // an unlocked price marker hides itself
    };

    Steps(2);

    EXPECT_EQ(zoneHears->Changes(), (Calls{"enter Walker", "exit Walker"}));
    EXPECT_EQ(walkerHears->Changes(), (Calls{"enter Zone", "exit Zone"}));
}

// Two recorders share the zone. The first throws from each call it gets, and the exception must
// stop neither the step nor the call to the second.
TEST_F(PhysicsTest, AThrowingListenerIsLoggedAndTheOthersStillHear) {
    // Must exist before the step, since it is what the logged message is read from afterwards.
    LogCapture log;
    GameObject* zone = Make("Zone", {0, 0});
    AddBox(zone, {2, 2}, true);
    TriggerRecorder* faulty = Listen(zone);
    faulty->onCall = [](const std::string&, Collider2D&) { throw std::runtime_error("zone broke"); };
    TriggerRecorder* sound = Listen(zone);
    GameObject* walker = Make("Walker", {0, 0});
    AddBody(walker, RigidbodyType2D::Kinematic);
    AddCircle(walker, 0.5f, false);

    Steps(1);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "zone broke"));
    EXPECT_EQ(sound->Changes(), (Calls{"enter Walker"}));
}

// ---- scene teardown ------------------------------------------------------------------------------------------

TEST_F(PhysicsTest, NoCallsDuringOrAfterASceneTeardownForItsColliders) {
    int builds = 0;
    // The loader ignores the scene name and builds the same zone each time, so the second load
    // replaces the zone by an equal but new object.
    engine.SetSceneLoader([&](Engine&, const std::string&) {
        ++builds;
        GameObject* zone = GameObject::Create("Zone");
        zone->AddComponent<BoxCollider2D>()->isTrigger = true;
        zone->AddComponent<TriggerRecorder>();
    });
    // A walker kept across loads stands in the zone.
    GameObject* walker = Make("Walker", {0, 0});
    AddBody(walker, RigidbodyType2D::Kinematic);
    AddCircle(walker, 0.5f, false);
    TriggerRecorder* walkerHears = Listen(walker);
    // Keeps the listening side alive across the reload. Otherwise nobody would be left to hear a
    // wrong exit from the old zone.
    engine.DontDestroyOnLoad(walker);
    engine.LoadSceneNow("Market");
    Steps(1);
    EXPECT_EQ(walkerHears->Changes(), (Calls{"enter Zone"}));
    bool calledWhileTearingDown = false;
    // Set only after the first contact, so it watches the reload and what follows. The flag is
    // combined with its old value, so a later harmless call cannot reset it.
    walkerHears->onCall = [&](const std::string&, Collider2D&) {
        calledWhileTearingDown = calledWhileTearingDown || engine.TearingDown();
    };

    // LoadSceneNow above loads on the spot, while this request is carried out at the end of the
    // running frame.
    engine.LoadScene("Market");
    engine.Frame(0.01f);  // no fixed step: the reload happens at the end of this frame
    // Removes the enter from the first zone, so the final list holds only what the new zone
    // causes. A call made during the teardown would vanish here too, but the flag has already
    // recorded it.
    walkerHears->calls.clear();
    Steps(1);

    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(calledWhileTearingDown);
    // The old zone's pair is dropped; the new zone is a new contact.
    EXPECT_EQ(walkerHears->Changes(), (Calls{"enter Zone"}));
}

// ---- shapes --------------------------------------------------------------------------------------------------

struct ProbeCase {
    // Used as the suffix of the test name, so it has to be unique and free of spaces.
    const char* name;
    // Centre of the probe circle, whose radius is 0.1.
    Vector2 at;
    bool inside;
};

class ConcavePolygonTrigger : public PhysicsTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ConcavePolygonTrigger, OnlyItsOwnAreaCounts) {
    // A U opening upwards: arms at x 0..1 and 3..4, joined at y 0..1, the notch between them is outside.
    GameObject* register_ = Make("Register", {0, 0});
    auto* polygon = register_->AddComponent<PolygonCollider2D>();
    polygon->isTrigger = true;
    // The outline runs counterclockwise, and the last point joins the first. The notch probe at
    // (2, 2.5) lies inside the 4 by 4 square around the U, yet 1 unit from either arm and 1.5
    // above the base, so a shape filled out to its convex hull would wrongly report it.
    polygon->points = {{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}};
    GameObject* probe = Make("Probe", GetParam().at);
    AddBody(probe, RigidbodyType2D::Kinematic);
    AddCircle(probe, 0.1f, false);
    TriggerRecorder* hears = Listen(probe);

    Steps(1);

    // The count is exact, so a concave shape that reported one enter for each piece it is made of
    // would fail as well.
    EXPECT_EQ(hears->Count("enter Register"), GetParam().inside ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Probes, ConcavePolygonTrigger,
                         ::testing::Values(ProbeCase{"LeftArm", {0.5f, 3.5f}, true},
                                           ProbeCase{"RightArm", {3.5f, 3.5f}, true},
                                           ProbeCase{"Base", {2.0f, 0.5f}, true},
                                           ProbeCase{"Notch", {2.0f, 2.5f}, false},
                                           ProbeCase{"Outside", {5.0f, 2.0f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
