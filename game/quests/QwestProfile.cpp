/*
 * Reads and writes the quest values through BaseProfile under fixed keys, and hands the same keys
 * to the progress reset.
 */
#include "game/quests/QwestProfile.h"

#include "engine/core/Log.h"
#include "game/core/BaseProfile.h"

std::map<std::string, bool> QwestProfile::QwestStatus() {
    return BaseProfile::ResolveValue<std::map<std::string, bool>>(QwestStatusName, {});
}

void QwestProfile::SetQwestStatus(const std::map<std::string, bool>& status) {
    if (BaseProfile::HasKey(QwestStatusName)) {
        // The value read is thrown away; only whether the read throws matters. A missing key skips
        // this trial, so the first store goes through.
        try {
            (void)BaseProfile::GetValue<std::map<std::string, bool>>(QwestStatusName);
        } catch (const std::exception&) {
            engine::Log::Error("QwestStatus does not read; the quest progress is not stored "
                               "over it");
            return;
        }
    }
    BaseProfile::StoreValue(status, QwestStatusName);
}

bool QwestProfile::QwestArrow() {
    return BaseProfile::ResolveValue<bool>(QwestArrowName, true);
}

void QwestProfile::SetQwestArrow(bool on) {
    BaseProfile::StoreValue(on, QwestArrowName);
}

std::vector<std::string> QwestProfile::QwestProfileListNames() {
    return {QwestStatusName, QwestArrowName};
}

void QwestProfile::RegisterResetNames() {
    // Sharing the list with QwestProfileListNames means a key added there is registered for the
    // reset too.
    BaseProfile::SetResetNames(BaseProfile::ResetStage::QwestNames, QwestProfileListNames());
}
