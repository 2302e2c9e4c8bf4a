// Feeds arbitrary text to the JSON dialect: the parser, the printer, and reading against
// storage types (the untyped object and a quest-like class graph), then writing back.
// Any crash, leak, sanitizer report or broken invariant (abort) is a finding.

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/serial/JsonParser.h"
#include "engine/serial/JsonPrinter.h"
#include "engine/serial/ObjectSerializer.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace FuzzTypes {

// The values are single bits, so a set of kinds fits in one number: Kill with Drive is 1 | 4 = 5.
// A new value must be the next free power of two, here 8, or it would read as a mix of the others.
enum class Kind { None = 0, Kill = 1, Reach = 2, Drive = 4 };
void Reflect(engine::TypeBuilder<Kind>& type) {
    type.Name("Game.Quests.Kind")
        .Flags()
        .Value("None", Kind::None)
        .Value("Kill", Kind::Kill)
        .Value("Reach", Kind::Reach)
        .Value("Drive", Kind::Drive);
}

// Registered as a value type and held by value, both in Task::Target and in the elements of
// KillTask::Path.
struct Point {
    float x = 0, y = 0, z = 0;
    static void Reflect(engine::TypeBuilder<Point>& type) {
        type.Name("UnityEngine.Vector3")
            .ValueType()
            .Field("x", &Point::x)
            .Field("y", &Point::y)
            .Field("z", &Point::z);
    }
};

// The polymorphic base of the graph: the virtual destructor lets a Task pointer hold a KillTask.
// Previous points to the same type, so input can nest tasks through it as well as through the
// quest's lists.
struct Task {
    virtual ~Task() = default;
    std::string TaskName;
    Point Target;
    std::shared_ptr<Task> Previous;
    static void Reflect(engine::TypeBuilder<Task>& type) {
        type.Name("Game.Quests.Task")
            .Field("TaskName", &Task::TaskName)
            .Field("Target", &Task::Target)
            .Field("Previous", &Task::Previous);
    }
};

// Adds a narrow integer and a list of value types to the inherited fields. Base<Task>() ties the
// two registrations together, so that TaskName, Target and Previous need not be listed again.
struct KillTask : Task {
    std::int32_t Count = 0;
    std::uint8_t Faction = 0;
    std::vector<Point> Path;
    static void Reflect(engine::TypeBuilder<KillTask>& type) {
        type.Name("Game.Quests.KillTask")
            .Base<Task>()
            .Field("Count", &KillTask::Count)
            .Field("Faction", &KillTask::Faction)
            .Field("Path", &KillTask::Path);
    }
};

// Gathers many field shapes in one type: optional and unsigned 64-bit numbers, maps keyed by text,
// integer and enum, a shared list, and an untyped value. SubQuests and Next refer back to Quest,
// so the input decides how deep the graph goes.
struct Quest {
    std::string Name;
    bool Enabled = false;
    double TimeLimit = 0;
    std::optional<std::int64_t> Reward;
    std::uint64_t Stamp = 0;
    Kind Kinds = Kind::None;
    std::vector<std::shared_ptr<Task>> Tasks;
    std::map<std::string, bool> Flags;
    std::map<std::int32_t, std::int32_t> Counts;
    std::map<Kind, float> Weights;
    std::shared_ptr<std::vector<std::string>> Tags;
    std::vector<Quest> SubQuests;
    std::shared_ptr<Quest> Next;
    engine::Boxed Extra;
    static void Reflect(engine::TypeBuilder<Quest>& type) {
        type.Name("Game.Quests.Quest")
            .Field("Name", &Quest::Name)
            .Field("Enabled", &Quest::Enabled)
            .Field("TimeLimit", &Quest::TimeLimit)
            .Field("Reward", &Quest::Reward)
            .Field("Stamp", &Quest::Stamp)
            .Field("Kinds", &Quest::Kinds)
            .Field("Tasks", &Quest::Tasks)
            .Field("Flags", &Quest::Flags)
            .Field("Counts", &Quest::Counts)
            .Field("Weights", &Quest::Weights)
            .Field("Tags", &Quest::Tags)
            .Field("SubQuests", &Quest::SubQuests)
            .Field("Next", &Quest::Next)
            .Field("Extra", &Quest::Extra);
    }
};

} // namespace FuzzTypes

namespace {

// The text of a value written back must parse again.
template <class T> void WriteBack(const T& value) {
    std::string text;
    try {
        text = engine::ObjectSerializer::ToText(value);
    } catch (const engine::SerializeError&) {
        return; // too deep, or an unsigned value above the signed range: refused cleanly
    }
    // The text came from our own writer, so a parse error here is a broken invariant and aborts,
    // unlike a parse error on the fuzzer's input.
    try {
        (void)engine::JsonParser::Parse(text);
    } catch (const engine::JsonParseError&) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::AddSink([](const engine::LogEntry&) {});
    // No field of Quest is declared as KillTask, only as Task, so the derived type is named here
    // on its own.
    engine::Reflection::Register<FuzzTypes::Quest, FuzzTypes::KillTask>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::JsonValue tree;
    try {
        tree = engine::JsonParser::Parse(text);
    } catch (const engine::JsonParseError& error) {
        // A refusal must carry one of two messages: exactly "No input", or text that begins with
        // the parsing prefix. Any other wording aborts, so a change to the parser's messages must
        // be made here too.
        if (std::string_view(error.what()) != "No input" &&
            !std::string_view(error.what()).starts_with("Error while parsing: ")) {
            std::abort();
        }
        return 0;
    }

    // Printing is stable: the printed text parses to a tree that prints the same.
    const std::string printed = engine::JsonPrinter::Print(tree);
    // The comparison is with the first printed text and not with the input, whose spacing may
    // differ from what the printer writes.
    try {
        if (engine::JsonPrinter::Print(engine::JsonParser::Parse(printed)) != printed) {
            std::abort();
        }
    } catch (const engine::JsonParseError&) {
        std::abort();
    }

    {
        // The untyped target names no type, so the tree alone decides what is built. Nothing is
        // caught around Read: an exception that leaves it ends the run as a finding.
        engine::Boxed any;
        engine::ObjectSerializer serializer;
        serializer.Read(tree, any);
        WriteBack(any);
    }
    {
        auto quest = std::make_shared<FuzzTypes::Quest>();
        engine::ObjectSerializer serializer;
        serializer.Read(tree, quest);
        // Must come before the loop below, which leaves quest null.
        WriteBack(quest);
        // Unlink the chain step by step so destruction does not recurse through it.
        while (quest != nullptr) {
            // Next is moved out before the old quest is released, so each quest is destroyed with
            // an empty Next. For a chain A, B, C, A goes first, then B, then C, at constant stack
            // depth.
            quest = std::move(quest->Next);
        }
    }
    return 0;
}
