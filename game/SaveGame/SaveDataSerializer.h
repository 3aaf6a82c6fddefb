#pragma once
// The saved game's JSON form, a file format that older installations wrote and newer ones must read:
// - one object for SaveData, no whitespace, every member written (null for a missing record or string), in
//   declaration order, a kind's own members before those of UnlockableObjectData;
// - enumeration members as numbers; dictionary keys of enumeration type as the value's name (its number as text
//   when it has none); date-times in ISO 8601 with the local offset;
// - on reading: members in any order, unknown ones dropped, absent ones keep the constructor's value; an enum
//   member may be a number or a name, an enum key a name or a number as text; a repeated key keeps the last
//   value. A null for a number, flag, enum, date-time or dictionary entry, a number outside 32 bits, a value of
//   the wrong type or text that is not JSON fails the whole read with a FormatError.
#include "game/SaveGame/SaveData.h"

#include <memory>
#include <string>
#include <string_view>

namespace game {

class SaveDataSerializer {
public:
    static std::string Write(const SaveData& data);
    static std::shared_ptr<SaveData> Read(std::string_view text);
};

}  // namespace game
