/*
 * Turns objects into JSON text and back through the engine's serializer. Typed reading parses the
 * text to a tree and fills an object the caller owns, and reading into a box goes through the same
 * function; plain reading uses a separate reader and needs no target type. Notes gathered while
 * reading go to the log only when debug logging is on.
 */
#include "game/core/TolvaSerializier.h"

#include "engine/core/Log.h"
#include "engine/serial/JsonParser.h"
#include "engine/serial/JsonPrinter.h"
#include "engine/serial/ObjectSerializer.h"
#include "engine/serial/PlainDataReader.h"

namespace Game::GlobalComponent {

std::string TolvaSerializier::JSONSerialize(const engine::Boxed& obj) {
    return engine::ObjectSerializer::ToText(obj);
}

engine::Boxed TolvaSerializier::JSONDeserialize(std::string_view text) {
    engine::Boxed value;
    (void)DeserializeInto(text, engine::Reflection::Of<engine::Boxed>(), &value);
    return value;
}

engine::JsonValue TolvaSerializier::JSONDeserializePlain(std::string_view text) {
    const engine::JsonValue tree = engine::JsonParser::Parse(text);
    engine::PlainDataReader reader;
    engine::JsonValue value = reader.Read(tree);
    if (engine::Log::IsDebugEnabled()) {
        for (const std::string& warning : reader.Warnings()) {
            engine::Log::Debug("TolvaSerializier: " + warning);
        }
    }
    return value;
}

bool TolvaSerializier::DeserializeInto(std::string_view text, const engine::TypeInfo& type,
                                       void* object, std::string* problem,
                                       std::vector<std::string>* warnings) {
    const engine::JsonValue tree = engine::JsonParser::Parse(text);
    engine::ObjectSerializer serializer;
    const bool built = serializer.Read(tree, type, object);
    // Written only on failure; after a success the string keeps its earlier content, so the return
    // value is what decides.
    if (!built && problem != nullptr) {
        // The value's own failure is the last thing noted.
        *problem =
            serializer.Warnings().empty() ? "it could not be built" : serializer.Warnings().back();
    }
    // Replaces the caller's list whether or not the object was built.
    if (warnings != nullptr) {
        *warnings = serializer.Warnings();
    }
    if (engine::Log::IsDebugEnabled()) {
        for (const std::string& warning : serializer.Warnings()) {
            engine::Log::Debug("TolvaSerializier: " + warning);
        }
    }
    return built;
}

} // namespace Game::GlobalComponent
