#pragma once

// How an NPC takes a fight: runs away, stands its ground, or attacks.
enum class ActionType { Coward = 0, Neutral = 1, Agressive = 2 };
