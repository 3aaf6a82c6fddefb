/*
 * Turns a cost into a JSON object and back, with the text under "Kind" choosing the concrete
 * class. Read checks the shape and passes the object to ReadKind; Write finds the class by dynamic
 * cast and passes it to WriteKind. Both helpers run the class's own VisitFields through an inner
 * visitor that shares the outer one's references and location.
 */
#include "game/Configuration/Cost.h"

#include "game/Configuration/AdsCost.h"
#include "game/Configuration/CurrencyCost.h"

#include <stdexcept>
#include <string>

namespace {

template <class Kind>
std::shared_ptr<const game::Cost> ReadKind(const engine::Json& j, engine::FieldVisitor& outer) {
    auto cost = std::make_shared<Kind>();
    engine::Json copy = j;
    engine::FieldVisitor inner(engine::FieldVisitor::Mode::Read, copy, outer.References(), outer.Where());
    cost->VisitFields(inner);
    // VisitFields of a cost doesn't name "Kind", so it is listed here to keep it from counting as
    // unknown.
    inner.CheckNoUnknownFields({"Kind"});
    return cost;
}

template <class Kind>
engine::Json WriteKind(const char* kind, const Kind& cost, engine::FieldVisitor& outer) {
    engine::Json out{{"Kind", kind}};
    engine::FieldVisitor inner(engine::FieldVisitor::Mode::Write, out, outer.References(), outer.Where());
    // VisitFields serves reading and writing and is therefore not const; in Write mode the cost is
    // the source.
    const_cast<Kind&>(cost).VisitFields(inner);
    return out;
}

}  // namespace

void engine::FieldCodec<std::shared_ptr<const game::Cost>>::Read(const Json& j,
                                                                 std::shared_ptr<const game::Cost>& cost,
                                                                 FieldVisitor& visitor) {
    if (j.is_null()) {
        cost.reset();
        return;
    }
    // The tests run left to right, so "Kind" is looked up only in an object that has it.
    detail::ExpectType(j, j.is_object() && j.contains("Kind") && j["Kind"].is_string(),
                       "an object with a \"Kind\" of \"CurrencyCost\" or \"AdsCost\"");
    auto kind = j["Kind"].get<std::string>();
    if (kind == "CurrencyCost") {
        cost = ReadKind<game::CurrencyCost>(j, visitor);
    } else if (kind == "AdsCost") {
        cost = ReadKind<game::AdsCost>(j, visitor);
    } else {
        throw std::invalid_argument("unknown cost kind '" + kind + "'");
    }
}

engine::Json engine::FieldCodec<std::shared_ptr<const game::Cost>>::Write(const std::shared_ptr<const game::Cost>& cost,
                                                                          FieldVisitor& visitor) {
    if (auto currency = std::dynamic_pointer_cast<const game::CurrencyCost>(cost))
        return WriteKind("CurrencyCost", *currency, visitor);
    if (auto ads = std::dynamic_pointer_cast<const game::AdsCost>(cost)) return WriteKind("AdsCost", *ads, visitor);
    // An empty pointer fails both casts and becomes null, which Read turns back into an empty
    // pointer.
    return nullptr;
}
