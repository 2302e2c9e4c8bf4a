// Parse and print of a 1 MB quest-like text by the dialect's own parser and printer, against
// two general JSON libraries parsing and printing the same text: RapidJSON (the yardstick,
// goal: ratio <= 1) and nlohmann-json. Sides run in alternating blocks of one run; each ratio
// is the median of the block ratios ours / theirs.

#include "bench/BenchSupport.h"
#include "engine/serial/JsonParser.h"
#include "engine/serial/JsonPrinter.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>

namespace {

using engine::JsonArray;
using engine::JsonObject;
using engine::JsonValue;

// The object converts to a JsonValue on return, so the result can be handed straight to Add as a
// nested value.
JsonValue Vector(double x, double y, double z) {
    JsonObject v;
    v.Add("x", x);
    v.Add("y", y);
    v.Add("z", z);
    return v;
}

// Quests with nested tasks, rewards, positions and references, printed by our printer: the
// standard JSON subset both parsers accept (no comments, no NaN).
std::string QuestText(std::size_t targetBytes) {
    // The fixed seed makes every run build the same text, so results from separate runs can be
    // compared.
    std::uint32_t seed = 12345;
    // A linear congruential step that wraps modulo 2^32. With an odd multiplier and an odd
    // increment the lowest bit simply alternates, so the low 8 bits are dropped; without the
    // shift, next() % 2 below would flip strictly between true and false.
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const char* kinds[] = {"Game.Quests.KillTask", "Game.Quests.ReachPointTask",
                           "Game.Quests.DriveTask", "Game.Quests.PickUpTask"};
    JsonArray quests;
    // A running guess, not a measured length: each quest counts as 1500 bytes. A target of 1048576
    // therefore stops after 700 quests, and the real size is whatever the printer yields.
    std::size_t estimate = 0;
    int id = 0;
    while (estimate < targetBytes) {
        JsonObject quest;
        // Quests and tasks draw from one counter, so ids are unique across the whole text. The
        // first quest takes 0 and its six tasks 1 to 6, so the next quest is 7 and is also named
        // "Quest 7".
        const int questId = id++;
        quest.Add("Name", "Quest " + std::to_string(questId));
        // Non-ASCII bytes and quotes that must be escaped keep the string handling from being
        // plain ASCII copying.
        quest.Add("Description", "Find the robot near the \xE6\xB8\xAF\xE5\x8F\xA3 and bring back "
                                 "the \"package\" before the timer ends.");
        quest.Add("Enabled", next() % 2 == 0);
        quest.Add("TimeLimit", static_cast<double>(next() % 600) + 0.5);
        JsonObject reward;
        reward.Add("Money", static_cast<std::int64_t>(next() % 100000));
        reward.Add("Experience", static_cast<std::int64_t>(next() % 5000));
        reward.Add("ItemId", nullptr);
        quest.Add("Reward", std::move(reward));
        JsonArray tasks;
        for (int t = 0; t < 6; ++t) {
            JsonObject task;
            task.Add("TaskName", "Task " + std::to_string(t));
            // Dividing by 7, 3 and 11 mostly gives fractions with no short decimal form, so number
            // conversion gets real work. x runs from -1000 to about 1857.
            task.Add("Target", Vector((next() % 20000) / 7.0 - 1000, (next() % 100) / 3.0,
                                      (next() % 20000) / 11.0 - 1000));
            task.Add("Count", static_cast<std::int64_t>(next() % 20));
            task.Add("Radius", 2.5);
            JsonArray tags;
            tags.emplace_back("main");
            tags.emplace_back("city");
            task.Add("Tags", std::move(tags));
            // The first task of a quest has no predecessor, so references never cross from one
            // quest to another.
            if (t > 0) {
                JsonObject previous;
                // The id of this task is taken only further down, so id - 1 is still the task
                // before it: in the first quest, task 1 sees id 2 and refers to "1".
                previous.Add("$ref", std::to_string(id - 1));
                task.Add("Previous", std::move(previous));
            }
            // The modulus must match the number of entries in kinds.
            task.Add("$type", kinds[next() % 4]);
            task.Add("$id", std::to_string(id++));
            tasks.emplace_back(std::move(task));
        }
        quest.Add("Tasks", std::move(tasks));
        quest.Add("$id", std::to_string(questId));
        quests.emplace_back(std::move(quest));
        estimate += 1500;
    }
    return engine::JsonPrinter::Print(JsonValue(std::move(quests)));
}

// Built on the first call and kept for the process, so all benchmarks read the same bytes. Each
// calls it before its loop, which keeps generation out of the measured time.
const std::string& Text() {
    static const std::string text = QuestText(1 << 20);
    return text;
}

// Tree and string are both destroyed before the call returns, so a timing around it includes their
// release. The two library versions below follow the same shape to stay comparable.
std::size_t OursOnce(const std::string& text) {
    const JsonValue tree = engine::JsonParser::Parse(text);
    const std::string printed = engine::JsonPrinter::Print(tree);
    return printed.size();
}

std::size_t NlohmannOnce(const std::string& text) {
    const nlohmann::json tree = nlohmann::json::parse(text);
    const std::string printed = tree.dump();
    return printed.size();
}

// The text is const and shared, so this uses the parse that leaves its input intact rather than
// RapidJSON's in-situ one.
std::size_t RapidOnce(const std::string& text) {
    rapidjson::Document tree;
    tree.Parse(text.c_str(), text.size());
    rapidjson::StringBuffer printed;
    rapidjson::Writer<rapidjson::StringBuffer> writer(printed);
    tree.Accept(writer);
    return printed.GetSize();
}

void BM_OurParseAndPrint(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        benchmark::DoNotOptimize(OursOnce(text));
    }
    // Throughput counts input bytes only, though each iteration also prints the text.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_OurParseAndPrint)->Unit(benchmark::kMillisecond);

// All three in every iteration, in turn, so the ratios compare runs under the same load.
void BM_OursOverLibraries(benchmark::State& state) {
    const std::string& text = Text();
    bench::Paired rapid;
    bench::Paired nlohmann;
    for (auto _ : state) {
        // Ours is timed once per iteration and that one sample enters both pairs, so both ratios
        // rest on the same measurements.
        const double ours = bench::Paired::Time([&] { benchmark::DoNotOptimize(OursOnce(text)); });
        const double r = bench::Paired::Time([&] { benchmark::DoNotOptimize(RapidOnce(text)); });
        const double n = bench::Paired::Time([&] { benchmark::DoNotOptimize(NlohmannOnce(text)); });
        rapid.Add(ours, r);
        nlohmann.Add(ours, n);
    }
    const double runs = static_cast<double>(state.iterations());
    rapid.Report(state, "ratio", "ours", "rapidjson", runs, 1e3, "ms");
    state.counters["ratio_vs_nlohmann"] = nlohmann.MedianRatio();
    state.counters["nlohmann_ms"] = nlohmann.bSeconds() * 1e3 / runs;
    state.counters["bytes"] = static_cast<double>(text.size());
    // Counted after the loop, so this extra pass adds nothing to the timings.
    state.counters["allocs_per_parse_print"] =
        bench::AllocationsPer(1, [&] { benchmark::DoNotOptimize(OursOnce(text)); });
}
BENCHMARK(BM_OursOverLibraries)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The two halves apart, to see where the gap lies: parse (the tree's release included) and
// print of a parsed tree, each side against RapidJSON on the same text.
void BM_PhasesOverRapidJson(benchmark::State& state) {
    const std::string& text = Text();
    // Both trees are parsed once, outside the loop, so the print blocks measure printing alone.
    const JsonValue ourTree = engine::JsonParser::Parse(text);
    rapidjson::Document rapidTree;
    rapidTree.Parse(text.c_str(), text.size());
    bench::Paired parse;
    bench::Paired print;
    for (auto _ : state) {
        parse.A([&] {
            const JsonValue tree = engine::JsonParser::Parse(text);
            // Passing the address keeps the tree alive for the optimizer without copying it; it is
            // then destroyed inside the timed block.
            benchmark::DoNotOptimize(&tree);
        });
        parse.B([&] {
            rapidjson::Document tree;
            tree.Parse(text.c_str(), text.size());
            benchmark::DoNotOptimize(&tree);
        });
        print.A([&] { benchmark::DoNotOptimize(engine::JsonPrinter::Print(ourTree).size()); });
        // The buffer starts empty each time, so its growth counts towards printing, as building a
        // new string does on our side.
        print.B([&] {
            rapidjson::StringBuffer printed;
            rapidjson::Writer<rapidjson::StringBuffer> writer(printed);
            rapidTree.Accept(writer);
            benchmark::DoNotOptimize(printed.GetSize());
        });
    }
    const double runs = static_cast<double>(state.iterations());
    parse.Report(state, "parse_ratio", "parse_ours", "parse_rapidjson", runs, 1e3, "ms");
    print.Report(state, "print_ratio", "print_ours", "print_rapidjson", runs, 1e3, "ms");
    state.counters["allocs_per_parse"] = bench::AllocationsPer(
        1, [&] { benchmark::DoNotOptimize(engine::JsonParser::Parse(text)); });
    state.counters["allocs_per_print"] = bench::AllocationsPer(
        1, [&] { benchmark::DoNotOptimize(engine::JsonPrinter::Print(ourTree).size()); });
}
BENCHMARK(BM_PhasesOverRapidJson)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
