/*
 * Drives the game services through initialisation, sign-in and data deletion, with scripted
 * outcomes in place of a real platform. A request returns at once and its callback runs during a
 * later engine frame, so the tests make a request, step frames and then look at the recorded
 * answers. Initialisation has to be answered before sign-in or data collection can succeed, and
 * sign-in also needs a store for the player id. The last tests add the engine's Analytics, whose
 * collection and stored events follow the consent calls made on the services.
 */
#include "engine/platform/services/GameServices.h"

#include "engine/platform/services/Analytics.h"
#include "harness/TemporaryDirectory.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <stdexcept>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// Sixty of these steps make one second of game time, which is how the frame counts below translate
// into delays.
constexpr float kFrame = 1.0f / 60.0f;

// Stands in for the preferences store: it outlives the engines of several runs.
class MemoryPlayerIdStore final : public PlayerIdStore {
public:
    std::optional<std::string> Load() override { return Kept; }
    void Save(const std::string& playerId) override {
        // Throws before anything changes, so a failed save leaves both the kept id and the count
        // of saves as they were.
        if (FailWith) throw std::runtime_error(*FailWith);
        Kept = playerId;
        ++Saves;
    }
    // Empty until an id has been saved, which is how a first run differs from a later one.
    std::optional<std::string> Kept;
    std::optional<std::string> FailWith;
    int Saves = 0;
};

// What one callback answered, and on which frame.
struct Answer {
    // The value of Time::FrameCount when the callback ran, which shows that an answer came later
    // than its request.
    int64_t frame;
    std::optional<GameServicesError> error;
};

// The store is set before any request, because a sign-in without one throws. Tests that need no
// store, or several engines, use plain TEST instead.
class GameServicesTest : public ::testing::Test {
protected:
    void SetUp() override { services.SetPlayerIdStore(store); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }
    // The callback keeps a pointer to the fixture and appends to answers, so the order of that
    // list is the order in which answers arrived.
    GameServicesCallback Record() {
        return [this](const std::optional<GameServicesError>& error) {
            answers.push_back({Time::FrameCount(), error});
        };
    }

    std::shared_ptr<MemoryPlayerIdStore> store = std::make_shared<MemoryPlayerIdStore>();
    Engine engine;
    GameServices& services = engine.System<GameServices>();
    std::vector<Answer> answers;
};

TEST_F(GameServicesTest, InitialisesAndSignsInOnLaterFrames) {
    services.Initialize("development", Record());
    // Nothing may be answered inside the call itself: callers can rely on their own code after the
    // request running first.
    EXPECT_THAT(answers, IsEmpty());
    EXPECT_FALSE(services.IsInitialized());
    Frames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].frame, 1);
    EXPECT_FALSE(answers[0].error);
    EXPECT_TRUE(services.IsInitialized());
    EXPECT_EQ(services.EnvironmentName(), "development");

    services.SignInAnonymously(Record());
    EXPECT_FALSE(services.IsSignedIn());
    // Until the answer arrives the id is an empty string, even if one will be loaded from the
    // store.
    EXPECT_EQ(services.PlayerId(), "");
    Frames(1);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].frame, 2);
    EXPECT_FALSE(answers[1].error);
    EXPECT_TRUE(services.IsSignedIn());
    EXPECT_THAT(services.PlayerId(), MatchesRegex("[A-Za-z0-9]{28}"));
    // The id shown to the game and the one saved must agree, or the next run would sign in as
    // another player.
    EXPECT_EQ(store->Kept, services.PlayerId());
}

TEST(GameServicesRuns, ThePlayerIdIsGeneratedOnceAndKeptAcrossRestarts) {
    auto store = std::make_shared<MemoryPlayerIdStore>();
    // One call is one run of the game: the engine is built and destroyed inside it, and only the
    // store passed in survives. A frame follows each request so that it is answered before the
    // next step; the empty callbacks show that a caller need not listen.
    auto signIn = [](const std::shared_ptr<MemoryPlayerIdStore>& kept) {
        Engine engine;
        auto& services = engine.System<GameServices>();
        services.SetPlayerIdStore(kept);
        services.Initialize("production", {});
        engine.Frame(kFrame);
        services.SignInAnonymously({});
        engine.Frame(kFrame);
        return services.PlayerId();
    };
    const std::string first = signIn(store);
    EXPECT_EQ(signIn(store), first);
    // The second run loaded the id and did not save it again, so the count stays at one after two
    // sign-ins.
    EXPECT_EQ(store->Saves, 1);
    EXPECT_NE(signIn(std::make_shared<MemoryPlayerIdStore>()), first);  // another installation
}

// One row of the failure table: what the platform is told to do, and the errors expected from it.
// An empty expected error means success, except for a sign-in that never answers, where no answer
// is expected at all.
struct FailureCase {
    const char* name;
    GameServicesScript initialization;
    GameServicesScript signIn;
    std::optional<GameServicesError> initializationError;
    std::optional<GameServicesError> signInError;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class GameServicesFailureTest : public GameServicesTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(GameServicesFailureTest, ScriptedFailuresAnswerWithTheirKindAndNobodyIsSignedIn) {
    const FailureCase& c = GetParam();
    services.ScriptInitialization(c.initialization);
    services.ScriptSignIn(c.signIn);
    services.Initialize("production", Record());
    Frames(1);
    services.SignInAnonymously(Record());
    // A full second of frames gives a late or repeated answer time to show up, which matters most
    // for the case that must stay silent.
    Frames(60);

    std::vector<std::optional<GameServicesError>> errors;
    for (const auto& a : answers) errors.push_back(a.error);
    // Initialisation is answered in every row, so its result always comes first. With
    // SignInRejected the list becomes {none, kRejected}; with SignInNeverAnswers it is just
    // {none}.
    std::vector<std::optional<GameServicesError>> expected{c.initializationError};
    if (c.signIn.outcome != GameServicesOutcome::NeverAnswers) expected.push_back(c.signInError);
    EXPECT_EQ(errors, expected);
    EXPECT_FALSE(services.IsSignedIn());
    EXPECT_EQ(services.PlayerId(), "");
    EXPECT_FALSE(store->Kept);
}

// These constants serve both as the scripted error and as the expected one, so a match shows that
// kind and message pass through unchanged.
const GameServicesError kRejected{GameServicesErrorKind::AuthenticationRejected, "Invalid session token"};
const GameServicesError kRequestFailed{GameServicesErrorKind::RequestFailed, "Service unavailable"};
const GameServicesError kNoInit{GameServicesErrorKind::InitializationFailed, "No environment"};

// In the last row the sign-in script is left at its default, yet the sign-in fails: without a
// successful initialisation it is refused with its own message, not with the platform's "No
// environment". The function at the end turns each name into part of the test's name, so names
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Failures, GameServicesFailureTest,
    ::testing::Values(
        FailureCase{"SignInRejected", {}, {GameServicesOutcome::Fails, kRejected, {}}, std::nullopt, kRejected},
        FailureCase{"SignInRequestFailed", {}, {GameServicesOutcome::Fails, kRequestFailed, {}}, std::nullopt,
                    kRequestFailed},
        FailureCase{"SignInNeverAnswers", {}, {GameServicesOutcome::NeverAnswers, {}, {}}, std::nullopt,
                    std::nullopt},
        FailureCase{"InitializationFailed",
                    {GameServicesOutcome::Fails, kNoInit, {}},
                    {},
                    kNoInit,
                    GameServicesError{GameServicesErrorKind::InitializationFailed,
                                      "Game services are not initialized"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The platform accepts the sign-in here, but the store throws on saving. The exception must not
// escape from the frame: it becomes a RequestFailed answer that carries its text, and the player
// stays signed out.
TEST_F(GameServicesTest, AnIdThatCannotBeKeptFailsTheSignIn) {
    store->FailWith = "disk full";
    services.Initialize("production", {});
    Frames(1);
    services.SignInAnonymously(Record());
    Frames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].error,
              (GameServicesError{GameServicesErrorKind::RequestFailed, "The player id cannot be kept: disk full"}));
    EXPECT_FALSE(services.IsSignedIn());
}

TEST_F(GameServicesTest, DelayedAnswersWaitTheirTime) {
    services.ScriptInitialization({GameServicesOutcome::Succeeds, {}, CallbackDelay::Seconds(2.0f)});
    services.Initialize("production", Record());
    // A delay of 2 seconds is 120 frames of 1/60 second. After 119 frames about 1.98 seconds have
    // passed and nothing may be answered; the next frame completes the delay.
    Frames(119);
    EXPECT_THAT(answers, IsEmpty());
    Frames(1);
    EXPECT_EQ(answers.size(), 1u);
}

// Uses its own engine because the fixture would set a store. The call throws directly and does not
// answer through the callback, which sets a wrong setup apart from a failure of the platform.
TEST(GameServicesRuns, SignInWithoutAnIdStoreIsAMistake) {
    Engine engine;
    auto& services = engine.System<GameServices>();
    services.Initialize("production", {});
    engine.Frame(kFrame);
    ASSERT_TRUE(services.IsInitialized());
    EXPECT_THROW(services.SignInAnonymously({}), std::logic_error);
}

TEST_F(GameServicesTest, DataCollectionAndDeletionNeedTheInitialisation) {
    LogCapture log;
    services.StartDataCollection();
    // Even a request refused for want of initialisation is answered through its callback on the
    // next frame, so callers have one path for success and failure.
    services.RequestDataDeletion(Record());
    EXPECT_FALSE(services.DataCollectionStarted());
    EXPECT_FALSE(services.DataDeletionRequested());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);  // the start; the deletion answers with its failure
    Frames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].error,
              (GameServicesError{GameServicesErrorKind::InitializationFailed, "Game services are not initialized"}));

    services.Initialize("production", {});
    Frames(1);
    services.StartDataCollection();
    EXPECT_TRUE(services.DataCollectionStarted());
    services.RequestDataDeletion(Record());
    EXPECT_TRUE(services.DataDeletionRequested());
    // Collection ends with the request itself, while the answer is still outstanding.
    EXPECT_FALSE(services.DataCollectionStarted());
    EXPECT_EQ(answers.size(), 1u);  // answered on a later frame
    Frames(1);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].error);

    // The list also holds the two early requests that were refused, in the order they were made.
    EXPECT_THAT(services.Calls(),
                ElementsAre(GameServicesCall{GameServicesRequest::StartDataCollection, ""},
                            GameServicesCall{GameServicesRequest::RequestDataDeletion, ""},
                            GameServicesCall{GameServicesRequest::Initialize, "production"},
                            GameServicesCall{GameServicesRequest::StartDataCollection, ""},
                            GameServicesCall{GameServicesRequest::RequestDataDeletion, ""}));
}

TEST_F(GameServicesTest, AFailedOrUnansweredDeletionStillStopsTheCollectionAtOnce) {
    services.Initialize("production", {});
    Frames(1);
    for (const GameServicesScript& script : {GameServicesScript{GameServicesOutcome::Fails, kRequestFailed, {}},
                                             GameServicesScript{GameServicesOutcome::NeverAnswers, {}, {}}}) {
        // Each round starts collection again and looks at its own answers, so those of the round
        // before are removed.
        answers.clear();
        services.StartDataCollection();
        services.ScriptDataDeletion(script);
        services.RequestDataDeletion(Record());
        EXPECT_FALSE(services.DataCollectionStarted());
        Frames(60);
        std::vector<std::optional<GameServicesError>> errors;
        for (const auto& a : answers) errors.push_back(a.error);
        // The failing script gives exactly one answer with its error; the silent one gives none
        // even after 60 frames.
        EXPECT_EQ(errors, script.outcome == GameServicesOutcome::Fails
                              ? std::vector<std::optional<GameServicesError>>{kRequestFailed}
                              : std::vector<std::optional<GameServicesError>>{});
    }
}

// The analytics SDK's store beside the platform, holding one event of the player's.
class DataDeletionTest : public GameServicesTest {
protected:
    // The order matters: the base sets the id store, both systems are initialised, and a frame
    // passes so that the services have their answer before collection starts. Only then is the
    // event written. Collection is started on the services alone, which switch it on in Analytics
    // too.
    void SetUp() override {
        GameServicesTest::SetUp();
        analytics.SetDataDirectory(directory.Path());
        analytics.Initialize();
        services.Initialize("production", {});
        Frames(1);
        services.StartDataCollection();
        analytics.CustomEvent("marketUnlocked", "marketName=Pizzeria");
    }
    // Throws if the file does not exist, so it relies on the event written in SetUp, and on a
    // deletion leaving an empty file behind.
    uintmax_t StoreSize() const { return std::filesystem::file_size(analytics.EventsFile()); }

    harness::TemporaryDirectory directory;
    // This is the engine's own instance, the one the services start, stop and empty. A separate
    // Analytics object would not be affected by them.
    Analytics& analytics = engine.System<Analytics>();
};

TEST_F(DataDeletionTest, CollectionWritesTheSdksEventsUntilTheDeletionRequestStopsIt) {
    EXPECT_TRUE(analytics.IsCollecting());
    // Proves that there was something to delete, without which the later size of zero would mean
    // nothing.
    const uintmax_t oneEvent = StoreSize();
    ASSERT_GT(oneEvent, 0u);
    services.RequestDataDeletion(Record());
    EXPECT_FALSE(analytics.IsCollecting());
    EXPECT_EQ(StoreSize(), 0u);  // with the request, before the platform answers
    analytics.CustomEvent("buff_activate", "buff=DoubleMoneyBuff");
    EXPECT_EQ(StoreSize(), 0u);
    Frames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].error);
    // The platform's successful answer must not switch collection back on; that takes a new
    // StartDataCollection.
    analytics.CustomEvent("buff_activate", "buff=DoubleMoneyBuff");
    EXPECT_EQ(StoreSize(), 0u);

    services.StartDataCollection();  // consent given again
    analytics.CustomEvent("buff_activate", "buff=PlayerSpeedBuff");
    EXPECT_GT(StoreSize(), 0u);
}

TEST_F(DataDeletionTest, ARefusedOrUnansweredDeletionStillEmptiesTheStoreAndOneThatCannotEmptyItAnswersAFailure) {
    for (const GameServicesScript& script : {GameServicesScript{GameServicesOutcome::Fails, kRequestFailed, {}},
                                             GameServicesScript{GameServicesOutcome::NeverAnswers, {}, {}}}) {
        services.StartDataCollection();
        analytics.CustomEvent("marketUnlocked", "marketName=Pizzeria");
        ASSERT_GT(StoreSize(), 0u);
        services.ScriptDataDeletion(script);
        services.RequestDataDeletion(Record());
        // Checked before any frame has run, so emptying the local store cannot depend on what the
        // platform answers.
        EXPECT_EQ(StoreSize(), 0u);
    }
    // One frame serves both requests of the loop: the first is answered with its failure and the
    // second never, which leaves a single answer.
    Frames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].error, kRequestFailed);

    std::filesystem::remove(analytics.EventsFile());
    std::filesystem::create_directories(analytics.EventsFile() / "in-the-way");
    // The default script lets the platform succeed, so the failure that follows can come only from
    // the store, which is now a directory with something in it. The exception from Analytics
    // reaches the caller as a RequestFailed answer.
    services.ScriptDataDeletion({});
    services.RequestDataDeletion(Record());
    Frames(1);
    ASSERT_EQ(answers.size(), 2u);
    ASSERT_TRUE(answers[1].error);
    EXPECT_EQ(answers[1].error->kind, GameServicesErrorKind::RequestFailed);
    EXPECT_THAT(answers[1].error->message, ::testing::HasSubstr("cannot be deleted"));
}

}  // namespace
}  // namespace engine
