#pragma once
// Texts of the assistants' log lines: object names joined by ",", and a product definition's default text.
#include "game/Products/ProductData.h"

#include <string>
#include <vector>

namespace game {

template <class T>
std::string NameList(const std::vector<T*>& objects) {
    std::string joined;
    for (const T* object : objects) {
        if (!joined.empty()) joined += ",";
        joined += object->Name();
    }
    return joined;
}

// "Apple (ProductData)"; "null" for none.
inline std::string ProductText(const ProductData* product) {
    return product ? product->AssetName() + " (ProductData)" : "null";
}

}  // namespace game
