/*
 * Finds mark styles by exact, case-sensitive type text; the throwing lookup builds on the index
 * lookup, so both settle duplicates alike.
 */
#include "game/traffic/MarkListBase.h"

#include <stdexcept>
#include <string>

namespace Game::GlobalComponent {

int MarkListBase::GetIndexByType(std::string_view type) const {
    for (int i = 0; i < Count(); ++i) {
        if (m_Details[i].markType == type) {
            return i;
        }
    }
    return -1;
}

const MarkDetails& MarkListBase::GetMarkByType(std::string_view type) const {
    const int index = GetIndexByType(type);
    if (index < 0) {
        throw std::out_of_range("No mark of type \"" + std::string(type) + "\" in " + name());
    }
    // The reference points into m_Details, so it dangles once the vector reallocates.
    return m_Details[index];
}

} // namespace Game::GlobalComponent
