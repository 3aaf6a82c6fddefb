/*
 * A distinct type for assistant upgrades that adds no members of its own.
 */
#pragma once
#include "game/Configuration/UpgradeConfiguration.h"

namespace game {

class AssistantUpgradeConfiguration : public UpgradeConfiguration {
public:
    using UpgradeConfiguration::UpgradeConfiguration;
};

}  // namespace game
