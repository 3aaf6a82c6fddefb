#pragma once
// The game's analytics events: a name and one parameter string of the form key=value. The run connects the
// analytics SDK as the sender; until then events go nowhere. Tests connect a recorder.
#include <functional>
#include <string>

namespace game {

class GameAnalytics {
public:
    using Sender = std::function<void(const std::string& eventName, const std::string& parameter)>;

    static void SendEvent(const std::string& eventName, const std::string& parameter);

    // Null disconnects.
    static void SetSender(Sender sender);

private:
    static Sender& CurrentSender();
};

}  // namespace game
