#pragma once

#include "engine/core/Reflection.h"

// The first part of an analytics event: its member name.
enum class AnalyticEventActionType {
    UN = 0,
    T = 1, // time
    M = 2, // money
    P = 3, // performance
    AM = 4,
    AS = 5,
};

void Reflect(engine::TypeBuilder<AnalyticEventActionType>& type);
