#pragma once

// What the rocket ability fires: one big rocket, a salvo of small ones, or both.
enum class RocketRegime { BigRocket = 0, SmallRockets = 1, Holocaust = 2 };
