/*
 * Holds the non-template helpers: the two random sources, text formatting and a check for unset
 * scene fields. The header's templates draw from SharedRandom or, for 128-bit sort keys, from
 * KeyRandom, so ordering elements by such keys does not advance a seeded shared sequence.
 */
#include "game/Utils/Extensions.h"

#include "engine/base/Log.h"

#include <cctype>
#include <cmath>

namespace game {

Random& Extensions::SharedRandom() {
    static Random random;
    return random;
}

Random& Extensions::KeyRandom() {
    static Random random;
    return random;
}

std::string Extensions::FirstCharToUpper(const std::optional<std::string>& input) {
    if (!input) throw ArgumentNullError("input");
    if (input->empty()) throw ArgumentError("input cannot be empty", "input");
    std::string text = *input;
    // toupper is undefined for negative values other than EOF, hence the cast through unsigned
    // char; only the first byte changes.
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::string Extensions::BytesToString(int64_t byteCount) {
    static constexpr const char* kSuffixes[] = {"B", "KB", "MB", "GB", "TB", "PB", "EB"};
    if (byteCount == 0) return "0B";
    // The magnitude as unsigned, so the most negative count has one too.
    uint64_t magnitude = byteCount < 0 ? 0 - static_cast<uint64_t>(byteCount) : static_cast<uint64_t>(byteCount);
    double bytes = static_cast<double>(magnitude);
    // Zero has returned already, since its logarithm is not finite. 1536 gives place 1 and
    // "1.5KB".
    auto place = static_cast<int>(std::floor(std::log(bytes) / std::log(1024.0)));
    place = std::clamp(place, 0, 6);
    // Scaling by 10 around the rounding keeps one decimal: 1280 bytes are 1.25 KB, 12.5 rounds to
    // 12, giving 1.2.
    double number = std::nearbyint(bytes / std::pow(1024.0, place) * 10.0) / 10.0;
    if (byteCount < 0) number = -number;
    return fmt::format("{}{}", number, kSuffixes[place]);
}

namespace {
// Writing fields only needs to know that a reference is set.
class PresenceOnlyReferences final : public engine::ReferenceMap {
public:
    engine::GameObject* ResolveObject(const engine::Json&) override { return nullptr; }
    engine::Json DescribeObject(const engine::GameObject*) override { return true; }
};
}  // namespace

// Writes the fields into a JSON object, where a set reference becomes true, then logs each one
// left null. It throws nothing itself.
void Extensions::ValidateReferences(engine::Component& component) {
    PresenceOnlyReferences references;
    engine::Json fields = engine::Json::object();
    engine::FieldVisitor visitor(engine::FieldVisitor::Mode::Write, fields, &references, component.Name());
    component.VisitFields(visitor);
    for (const auto& [name, value] : fields.items()) {
        if (!value.is_null()) continue;
        engine::Log::Error(&component,
                           "Missing reference found '<b>{0}</b>' in <b>{1}</b>: Do you forgot to assign it to the "
                           "inspector?",
                           name, component.gameObject()->Name());
    }
}

}  // namespace game
