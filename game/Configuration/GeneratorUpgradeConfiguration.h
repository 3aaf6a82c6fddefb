/*
 * A distinct type for generator upgrades that adds no members of its own.
 */
#pragma once
#include "game/Configuration/UpgradeConfiguration.h"

namespace game {

class GeneratorUpgradeConfiguration : public UpgradeConfiguration {
public:
    using UpgradeConfiguration::UpgradeConfiguration;
};

}  // namespace game
