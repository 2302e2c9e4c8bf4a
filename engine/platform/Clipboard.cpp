/*
 * Keeps one process-wide text behind a mutex; text() returns a copy made under the lock, so later
 * writes cannot change it.
 */
#include "engine/platform/Clipboard.h"

#include <mutex>

namespace engine {

namespace {
std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}
std::string& Text() {
    static std::string text;
    return text;
}
} // namespace

std::string Clipboard::text() {
    std::lock_guard lock(Mutex());
    return Text();
}

void Clipboard::SetText(std::string_view text) {
    std::lock_guard lock(Mutex());
    Text() = std::string(text);
}

} // namespace engine
