/*
 * Registers the enumerators under their own names; a new one needs its line here to be known by
 * name.
 */
#include "game/services/AnalyticEventActionType.h"

void Reflect(engine::TypeBuilder<AnalyticEventActionType>& type) {
    using A = AnalyticEventActionType;
    type.Name("AnalyticEventActionType")
        .Value("UN", A::UN)
        .Value("T", A::T)
        .Value("M", A::M)
        .Value("P", A::P)
        .Value("AM", A::AM)
        .Value("AS", A::AS);
}
