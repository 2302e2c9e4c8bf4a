#pragma once

// How a full-screen or rewarded ad ended.
enum class AdsResult { Failed = 0, Skipped = 1, Finished = 2 };
