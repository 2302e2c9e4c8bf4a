#pragma once

#include <string>
#include <vector>

// The nine variant patterns of the processor test's workload.
struct Variants {
    // A new list at every call.
    [[nodiscard]] static std::vector<std::string> variantsCopy();
};
