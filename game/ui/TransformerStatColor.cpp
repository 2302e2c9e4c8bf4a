/*
 * Stores each kind's colour as three floats, under the kind's name plus "r", "g" or "b", the keys
 * StatisticsManager::GetColor reads. Alpha is left out, and an entry listed twice keeps its later
 * colour.
 */
#include "game/ui/TransformerStatColor.h"

#include "game/core/BaseProfile.h"

namespace UI::Prefabs::Statistics {

void TransformerStatColor::OnEnable() {
    BaseProfile::SaveBatch batch;
    for (const ColorList& entry : Transformers) {
        const float parts[] = {entry.color.r, entry.color.g, entry.color.b};
        const char* suffixes[] = {"r", "g", "b"};
        for (int i = 0; i < 3; ++i) {
            const std::string key = entry.type + suffixes[i];
            BaseProfile::ClearValue(key);
            BaseProfile::StoreValue(parts[i], key);
        }
    }
}

} // namespace UI::Prefabs::Statistics
