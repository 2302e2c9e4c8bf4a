/*
 * Keeps one process-wide table of named addresses and admits only those that pass a URL check.
 * LoadJson parses a text and passes its string entries to Set, which checks the address before it
 * takes the lock and stores it. Find hands out a copy, so no caller holds a reference into the
 * table after the lock is released.
 */
#include "engine/net/Endpoints.h"

#include "engine/core/Log.h"
#include "engine/serial/JsonParser.h"

#include <curl/curl.h>

#include <map>
#include <memory>
#include <mutex>

namespace engine {

namespace {

struct Table {
    std::mutex mutex;
    // The transparent comparison lets Find search by string_view without building a string.
    std::map<std::string, std::string, std::less<>> urls;
};

Table& TheTable() {
    // Built on first use, and the language makes that construction thread-safe, so static
    // initialisers elsewhere may call in as well.
    static Table table;
    return table;
}

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

// Null when the URL lacks the part. The text is allocated by curl and must go back through
// curl_free.
std::unique_ptr<char, TextDeleter> Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK) {
        return nullptr;
    }
    return std::unique_ptr<char, TextDeleter>(text);
}

} // namespace

bool Endpoints::IsAllowedUrl(std::string_view url) {
    // No control characters or spaces: they could smuggle header lines or a second address.
    for (char c : url) {
        // Without the cast, bytes above 0x7F would be negative where char is signed, and would be
        // refused as control characters.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) {
            return false;
        }
    }
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    // With no flags curl guesses no scheme, so a bare host and path fails here.
    if (!parsed ||
        curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) {
        return false;
    }
    auto scheme = Part(parsed.get(), CURLUPART_SCHEME);
    auto host = Part(parsed.get(), CURLUPART_HOST);
    if (!scheme || !host || *host.get() == '\0') {
        return false;
    }
    const std::string_view name(scheme.get());
    return name == "http" || name == "https";
}

bool Endpoints::Set(std::string name, std::string_view url) {
    if (!IsAllowedUrl(url)) {
        Log::Error("Endpoint " + name + " refused: only http and https addresses are allowed");
        return false;
    }
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    // A name that is already present gets the new address.
    table.urls[std::move(name)] = std::string(url);
    return true;
}

std::optional<std::string> Endpoints::Find(std::string_view name) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    auto it = table.urls.find(name);
    if (it == table.urls.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool Endpoints::LoadJson(std::string_view json) {
    JsonValue root;
    try {
        root = JsonParser::Parse(json);
    } catch (const JsonParseError&) {
        // The parser's message quotes the text around the fault, which may hold an address.
        Log::Error("Endpoints not loaded: the configuration is not valid JSON");
        return false;
    }
    if (!root.IsObject()) {
        Log::Error("Endpoints not loaded: the configuration is an object of names and addresses");
        return false;
    }
    for (const auto& [name, value] : root.AsObject()) {
        if (!value.IsString()) {
            Log::Error("Endpoint " + name + " skipped: the address is not a text");
            continue;
        }
        // A refused entry is logged by Set and does not change the result. Entries are merged:
        // names absent from this text keep their addresses.
        Set(name, value.AsString());
    }
    return true;
}

void Endpoints::Clear() {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    table.urls.clear();
}

} // namespace engine
