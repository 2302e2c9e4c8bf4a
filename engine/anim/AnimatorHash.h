#pragma once

#include <string>
#include <string_view>

namespace engine {

// The engine's name hash (CRC-32 of the text, read as a signed int); Animator::StringToHash.
[[nodiscard]] int NameHash(std::string_view name);

// The hash of a name that seldom changes, kept beside it: worked out again only when the name
// differs from the one last hashed.
class NameHashCache {
public:
    [[nodiscard]] int Of(const std::string& name) const {
        if (!valid_ || name != name_) {
            name_ = name;
            hash_ = NameHash(name);
            valid_ = true;
        }
        return hash_;
    }

private:
    mutable std::string name_;
    mutable int hash_ = 0;
    mutable bool valid_ = false;
};

} // namespace engine
