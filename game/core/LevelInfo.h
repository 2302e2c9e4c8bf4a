#pragma once

// Per numbered level: whether it is open and how many stars the player earned.
class LevelInfo {
public:
    [[nodiscard]] int StarsCount() const { return _starsCount; }
    void SetStarsCount(int value) { _starsCount = value; }
    [[nodiscard]] bool IsAvailable() const { return _isAvailable; }
    void SetIsAvailable(bool value) { _isAvailable = value; }

private:
    int _starsCount = 0;
    bool _isAvailable = false;
};
