/*
 * Implements lookup and JSON conversion for the small fixed array of named values an event
 * carries. Lookups scan the fields in order, and the typed readers in the header build on find.
 */
#include "game/core/RaceEventFields.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace medley {

std::optional<std::string_view> RaceEventFields::Value::text() const {
    if (const auto* view = std::get_if<std::string_view>(&held_)) return *view;
    if (const auto* copy = std::get_if<std::string>(&held_)) return *copy;
    return std::nullopt;
}

nlohmann::ordered_json RaceEventFields::Value::ToJson() const {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            // bool counts as arithmetic too, so flags stay JSON booleans; both text alternatives
            // become an owned string.
            if constexpr (std::is_arithmetic_v<std::decay_t<decltype(v)>>) return v;
            else return std::string(v);
        },
        held_);
}

RaceEventFields::RaceEventFields(std::initializer_list<Field> fields) {
    // Checked before copying, because the array has a fixed size and a seventh field would be
    // written past its end.
    if (fields.size() > kCapacity) throw std::length_error("a race event with more fields than RaceEventFields holds");
    std::copy(fields.begin(), fields.end(), fields_.begin());
    size_ = fields.size();
}

const RaceEventFields::Value* RaceEventFields::find(std::string_view key) const {
    // If a key is repeated, the first field wins here, while ToJson keeps the last value.
    const auto it = std::find_if(begin(), end(), [&](const Field& f) { return f.key == key; });
    return it == end() ? nullptr : &it->value;
}

std::string_view RaceEventFields::value(std::string_view key, std::string_view fallback) const {
    const Value* v = find(key);
    return v ? v->text().value_or(fallback) : fallback;
}

nlohmann::ordered_json RaceEventFields::ToJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : *this) object[std::string(key)] = value.ToJson();
    return object;
}

}  // namespace medley
