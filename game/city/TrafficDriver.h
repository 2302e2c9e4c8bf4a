#pragma once

#include "engine/core/Component.h"

// The traffic's driver of a city car, a pooled object under the vehicle while traffic drives
// it. For now the marker the vehicles test for: a car with one belongs to traffic.
class TrafficDriver : public engine::Component {};
