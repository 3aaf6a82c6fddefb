/*
 * Passes events to one replaceable sender, held in a function-local static that starts empty, so
 * events sent before SetSender are dropped.
 */
#include "game/GameState/GameAnalytics.h"

#include <utility>

namespace game {

GameAnalytics::Sender& GameAnalytics::CurrentSender() {
    static Sender sender;
    return sender;
}

void GameAnalytics::SendEvent(const std::string& eventName, const std::string& parameter) {
    if (const auto& sender = CurrentSender()) sender(eventName, parameter);
}

void GameAnalytics::SetSender(Sender sender) { CurrentSender() = std::move(sender); }

}  // namespace game
