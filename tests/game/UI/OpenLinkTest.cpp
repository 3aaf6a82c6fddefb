/*
 * Builds a canvas with one link button from scene JSON, invokes the button's onClick and checks
 * what reaches the URL opener. The opener runs in recording mode, so the tests compare argument
 * lists instead of starting a browser. Recording, the recorded list and stderr logging are static
 * state that outlives a test, so the fixture sets them up before the scene is built and puts them
 * back afterwards. A parameterized suite reuses the fixture with other addresses, which must
 * record nothing and log a warning.
 */
#include "game/UI/OpenLink.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/base/Log.h"
#include "engine/base/UrlOpener.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

using Opened = std::vector<std::vector<std::string>>;

// A link button wired in scene data, as the screens wire theirs.
constexpr const char* LinkButton = R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
  {"id": 2, "name": "Link", "parent": 1, "components": [
    {"type": "RectTransform"}, {"type": "Image"},
    {"type": "Button", "onClick": [{"target": 2, "component": "OpenLink", "method": "Open"}]},
    {"type": "OpenLink", "url": "https://pollivane.example/help"}]}
]})";

class OpenLinkTest : public ::testing::Test {
protected:
    OpenLinkTest() {
        engine::Log::SetStderrEnabled(false);
        engine::UrlOpener::SetRecording(true);
        engine::UrlOpener::ClearRecorded();
        engine::SceneBuilder::Build(engine::Json::parse(LinkButton), "LinkButton");
        h.Step();
        link = h.Find("Canvas/Link")->GetComponent<OpenLink>();
    }
    ~OpenLinkTest() override {
        engine::UrlOpener::SetRecording(false);
        engine::UrlOpener::ClearRecorded();
        engine::Log::SetStderrEnabled(true);
    }
    void Click() const { link->gameObject()->GetComponent<engine::Button>()->onClick.Invoke(); }

    harness::Harness h;
    OpenLink* link = nullptr;
};

TEST_F(OpenLinkTest, AClickOpensTheAddressSetOnTheSceneAsOneArgument) {
    Click();
    Click();
    // An entry is one launched command, the program followed by its arguments. Two clicks must
    // give two entries, so a repeated address is not swallowed.
    EXPECT_EQ(engine::UrlOpener::Recorded(), (Opened{{"xdg-open", "https://pollivane.example/help"},
                                                    {"xdg-open", "https://pollivane.example/help"}}));
}

struct RefusedCase {
    const char* name;
    const char* url;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedLinkTest : public OpenLinkTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedLinkTest, AnAddressThatIsNotAWebPageOpensNothing) {
    // The address changes after the scene is built and stepped, so the component has to read url
    // at the click; a value cached earlier would open the original page.
    link->url = GetParam().url;
    Click();
    EXPECT_EQ(engine::UrlOpener::Recorded(), Opened{});
    EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Warning, "Refusing to open"));
}

INSTANTIATE_TEST_SUITE_P(Addresses, RefusedLinkTest,
                         ::testing::Values(RefusedCase{"Unset", ""}, RefusedCase{"LocalFile", "file:///etc/passwd"},
                                           RefusedCase{"ShellWords", "https://pollivane.example/ ; rm -rf ~"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
