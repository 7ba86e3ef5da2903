#pragma once
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace medley {

// The named values of one race event, in the order given, kept without the heap: an event goes out
// for every press, area and state switch while something listens. Keys are literals. Text given as
// a pointer or a view is kept as that view (literals and the game's own name tables); a std::string
// is copied, and a short one stays inside its string.
class RaceEventFields {
public:
    // A number is held as JSON holds it (a signed or unsigned integer, or a double that a float is
    // widened to), so the event log writes the digits a JSON value of it would.
    class Value {
    public:
        Value() = default;
        template <std::same_as<bool> B>
        Value(B flag) : held_(flag) {}
        template <std::integral I>
            requires(!std::same_as<I, bool>)
        Value(I number) {
            if constexpr (std::signed_integral<I>) held_ = static_cast<std::int64_t>(number);
            else held_ = static_cast<std::uint64_t>(number);
        }
        template <std::floating_point F>
        Value(F number) : held_(static_cast<double>(number)) {}
        Value(const char* text) : held_(std::string_view(text)) {}
        Value(std::string_view text) : held_(text) {}
        Value(std::string text) : held_(std::move(text)) {}

        // The text, if it is text.
        std::optional<std::string_view> text() const;
        // The number as T, if it is a number.
        template <class T>
        std::optional<T> number() const {
            return std::visit(
                [](const auto& v) -> std::optional<T> {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) return static_cast<T>(v);
                    else return std::nullopt;
                },
                held_);
        }
        // Allocates only for text.
        nlohmann::ordered_json ToJson() const;

    private:
        std::variant<bool, std::int64_t, std::uint64_t, double, std::string_view, std::string> held_;
    };

    struct Field {
        std::string_view key;
        Value value;
    };

    // The most any event has; more is a fault in the code that emits it.
    static constexpr std::size_t kCapacity = 6;

    RaceEventFields() = default;
    RaceEventFields(std::initializer_list<Field> fields);

    const Field* begin() const { return fields_.data(); }
    const Field* end() const { return fields_.data() + size_; }
    std::size_t size() const { return size_; }

    const Value* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    // The field's text; the fallback when it is missing or not text.
    std::string_view value(std::string_view key, std::string_view fallback) const;
    // The field's number; the fallback when it is missing or not a number.
    template <class T>
        requires std::is_arithmetic_v<T> && (!std::same_as<T, bool>)
    T value(std::string_view key, T fallback) const {
        const Value* v = find(key);
        return v ? v->number<T>().value_or(fallback) : fallback;
    }

    // As a JSON object, for tests and tools that compare or keep events.
    nlohmann::ordered_json ToJson() const;

private:
    std::array<Field, kCapacity> fields_{};
    std::size_t size_ = 0;
};

}  // namespace medley
