#pragma once
// A market's rank as a row of marks: the first `rank` marks are on, the others off (a view can be shown a lower
// rank after a higher one, as the promotion dialog is).
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <vector>

namespace game {

class MarketRankView final : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> rankVisuals;

    void VisitFields(engine::FieldVisitor& v) override;

    void Initialize(int32_t rank);
    void UpdateView();
    int32_t Rank() const { return _rank; }

private:
    int32_t _rank = 0;
};

}  // namespace game
