#pragma once
// The price of a cosmetic item: a CurrencyCost (paid at once) or an AdsCost (rewarded videos). In an asset it is
// one object whose "Kind" member names the kind:
//   {"Kind": "CurrencyCost", "CurrencyType": "Gem", "Amount": 50}   {"Kind": "AdsCost", "Amount": 3}
#include "engine/core/FieldVisitor.h"

#include <memory>

namespace game {

class Cost {
public:
    virtual ~Cost() = default;

protected:
    Cost() = default;
};

}  // namespace game

template <>
struct engine::FieldCodec<std::shared_ptr<const game::Cost>> {
    static void Read(const Json& j, std::shared_ptr<const game::Cost>& cost, FieldVisitor& visitor);
    static Json Write(const std::shared_ptr<const game::Cost>& cost, FieldVisitor& visitor);
};
