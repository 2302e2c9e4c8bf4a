#pragma once

namespace testing_support {

// Every store a content test gets from engine::PlayerPrefs::Reset (and the one it starts
// with) is a returning player's: today's daily gift taken (the cycle at its second gift) and
// the hints switched off, so that "Game" starts running rather than paused on a panel.
void StoreReturningPlayer();
// Makes the current store a first start's again for those keys: the gift is due and the hints
// are on. Call it after the reset, before "Game" loads.
void ForgetReturningPlayer();

} // namespace testing_support
