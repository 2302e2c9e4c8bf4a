/*
 * Forwards writes and reads to one kept writer or reader and notes which ran last, so the warnings
 * reported are that side's; text output uses a temporary writer instead.
 */
#include "engine/serial/ObjectSerializer.h"

#include "engine/serial/JsonPrinter.h"

namespace engine {

JsonValue ObjectSerializer::Write(const void* object, const TypeInfo& storage) {
    lastWasWrite_ = true;
    return writer_.Write(object, storage);
}

bool ObjectSerializer::Read(const JsonValue& node, const TypeInfo& storage, void* object) {
    lastWasWrite_ = false;
    return reader_.Read(node, storage, object);
}

std::string ObjectSerializer::ToText(const void* object, const TypeInfo& storage) {
    ObjectWriter writer;
    return JsonPrinter::Print(writer.Write(object, storage));
}

} // namespace engine
