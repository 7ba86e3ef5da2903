#pragma once
#include <stdexcept>

namespace medley {

// A bad command line or script line; what() is the one line shown to the user.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace medley
