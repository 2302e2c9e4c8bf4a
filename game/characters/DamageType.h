/*
 * Lists the kinds of damage that hits and defences distinguish.
 */
#pragma once

enum class DamageType { Instant, MeleeHit, Bullet, Explosion, Water, Collision, Energy };
