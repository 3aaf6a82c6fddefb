/*
 * Checks that each setting reaches the save record, raises its observable on a real change and
 * queues a save, and above all in which order. A watcher adds "queued" to a raise if a save was
 * already waiting at that moment, which makes the order visible in the recorded text. The switches
 * queue first and refresh second, while the privacy policy operations do the reverse. The queue
 * must therefore be emptied before each step whose order matters.
 */
#include "game/GameState/GameStateSettingsViewModel.h"

#include "game/GameState/GameStateTestSetup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

class GameStateSettingsViewModelTest : public GameStateTestSetup {
protected:
    // Every raise as "name old->new", with whether a save was queued when it came.
    void Watch(ObservableVariable<bool>& observable, const char* name) {
        _subscriptions.push_back(observable.ValueChanged.Subscribe([this, name](bool oldValue, bool newValue) {
            raises.push_back(std::string(name) + " " + (oldValue ? "on" : "off") + "->" + (newValue ? "on" : "off") +
                             (_scheduler->SaveQueued() ? " queued" : ""));
        }));
    }

    std::vector<std::string> raises;
    std::vector<engine::Subscription> _subscriptions;
};

TEST_F(GameStateSettingsViewModelTest, SwitchesQueueTheSaveBeforeTheyRefresh) {
    struct Case {
        const char* name;
        // Pointers to members let one loop run the same checks on each switch, its observable and
        // its saved field.
        void (GameStateSettingsViewModel::*set)(bool);
        ObservableVariable<bool> GameStateSettingsViewModel::*observable;
        bool SettingsData::*field;
    };
    const Case cases[] = {
        {"vibration", &GameStateSettingsViewModel::SetVibration, &GameStateSettingsViewModel::VibrationEnabled,
         &SettingsData::VibrationEnabled},
        {"sound", &GameStateSettingsViewModel::SetSFXVolume, &GameStateSettingsViewModel::SoundEffectsEnabled,
         &SettingsData::SoundEffectsEnabled},
        {"music", &GameStateSettingsViewModel::SetMusicVolume, &GameStateSettingsViewModel::MusicEnabled,
         &SettingsData::MusicEnabled},
    };
    auto& settings = GameStateViewModel::SettingsViewModel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Watch(settings.*c.observable, c.name);
        // A save left over from before would put "queued" on the next raise whatever the order in
        // the code under test.
        TakeQueuedSave();
        raises.clear();

        (settings.*c.set)(false);
        EXPECT_FALSE((*Saved().Settings).*c.field);
        // The setting starts switched on, so turning it off is a real change. The ending "queued"
        // shows that the save was waiting before the listeners were told.
        EXPECT_EQ(raises, (std::vector<std::string>{std::string(c.name) + " on->off queued"}));
        EXPECT_TRUE(TakeQueuedSave());

        // The same value again: written and saved, nothing raised.
        raises.clear();
        (settings.*c.set)(false);
        EXPECT_TRUE(raises.empty());
        EXPECT_TRUE(TakeQueuedSave());
        // Ends this case's recording before the next one starts watching.
        _subscriptions.clear();
    }
}

TEST_F(GameStateSettingsViewModelTest, ConsentOperationsRefreshBeforeTheyQueueTheSave) {
    auto& settings = GameStateViewModel::SettingsViewModel();
    Watch(settings.PrivacyPolicyShown, "shown");
    Watch(settings.PrivacyPolicyAccepted, "accepted");
    TakeQueuedSave();

    settings.ShowPrivacyPolicy();
    EXPECT_TRUE(TakeQueuedSave());
    settings.ShowPrivacyPolicy();  // raises nothing, saves again
    EXPECT_TRUE(TakeQueuedSave());
    settings.AcceptPrivacyPolicy();
    // Emptied between the two operations, so that a save from accepting cannot mark the raise that
    // comes from rejecting.
    TakeQueuedSave();
    settings.RejectPrivacyPolicy();
    EXPECT_TRUE(TakeQueuedSave());

    // None of the raises ends in "queued": the listeners were told before the save was requested.
    // The second call to show the policy left no entry, since the value was already on.
    EXPECT_EQ(raises, (std::vector<std::string>{"shown off->on", "accepted off->on", "accepted on->off"}));
    EXPECT_TRUE(Saved().Settings->PrivacyPolicyShown);
    EXPECT_FALSE(Saved().Settings->PrivacyPolicyAccepted);
}

}  // namespace
}  // namespace game
