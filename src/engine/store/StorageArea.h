#pragma once
#include <optional>
#include <string>
#include <vector>

namespace medley {

// Text under text keys, kept by the browser for the page's origin (its localStorage). A write is
// durable when Set returns true; false when the browser refused it (full, or storage switched off).
class StorageArea {
public:
    virtual ~StorageArea() = default;
    virtual std::optional<std::string> Get(const std::string& key) const = 0;
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual void Remove(const std::string& key) = 0;
    virtual std::vector<std::string> Keys() const = 0;
};

}  // namespace medley
