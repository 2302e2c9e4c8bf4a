/*
 * Checks how links between objects survive reading and writing when some pointers own their target
 * and others only refer to it. The reflected structs form the graph: shared_ptr fields own,
 * weak_ptr fields refer. ReadText registers the types, parses a text, reads it into a value and
 * hands back the warnings. Three tests feed it QuestText and compare pointers, so that an equal
 * copy does not pass for the same object. Links that cannot be kept must come back empty, with a
 * warning.
 */
#include "engine/serial/JsonParser.h"
#include "engine/serial/ObjectSerializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ReferenceTest {

// A quest list in miniature: quests own their tasks and child quests; every other link is a
// reference.
struct Task {
    // The virtual destructor also makes Task polymorphic, which the dynamic_cast to CounterTask
    // further down requires.
    virtual ~Task() = default;
    std::string name;
    // Neighbours link each other both ways, so owning pointers here would form a cycle that
    // reference counts could not free.
    std::weak_ptr<Task> next;
    std::weak_ptr<Task> previous;
    static void Reflect(engine::TypeBuilder<Task>& type) {
        type.Name("Test.Task")
            .Field("name", &Task::name)
            .Field("next", &Task::next)
            .Field("previous", &Task::previous);
    }
};

struct CounterTask : Task {
    int count = 0;
    std::weak_ptr<Task> fallBack;
    static void Reflect(engine::TypeBuilder<CounterTask>& type) {
        type.Name("Test.CounterTask")
            .Base<Task>()
            .Field("count", &CounterTask::count)
            .Field("fallBack", &CounterTask::fallBack);
    }
};

struct Quest {
    std::string name;
    std::weak_ptr<Quest> parent;
    std::vector<std::shared_ptr<Quest>> children;
    std::vector<std::shared_ptr<Task>> tasks;
    std::weak_ptr<Quest> self;
    static void Reflect(engine::TypeBuilder<Quest>& type) {
        type.Name("Test.Quest")
            .Field("name", &Quest::name)
            .Field("parent", &Quest::parent)
            .Field("children", &Quest::children)
            .Field("tasks", &Quest::tasks)
            .Field("self", &Quest::self);
    }
};

struct QuestList {
    std::weak_ptr<Quest> current; // before the quests in the text: a forward link
    std::vector<std::shared_ptr<Quest>> quests;
    static void Reflect(engine::TypeBuilder<QuestList>& type) {
        type.Name("Test.QuestList")
            .Field("current", &QuestList::current)
            .Field("quests", &QuestList::quests);
    }
};

// Owns an object of its own type, so a link back to itself would keep it alive for good.
struct Chain {
    std::shared_ptr<Chain> next;
    static void Reflect(engine::TypeBuilder<Chain>& type) {
        type.Name("Test.Chain").Field("next", &Chain::next);
    }
};

bool Mentions(const std::vector<std::string>& warnings, std::string_view text) {
    for (const std::string& warning : warnings) {
        if (warning.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

template <class T> T ReadText(const std::string& text, std::vector<std::string>* warnings) {
    // Test.CounterTask appears in the text only as a $type string, so the type has to be
    // registered before the read looks the name up. Chain is not in the list and is reached
    // through its declared type alone.
    engine::Reflection::Register<Task, CounterTask, Quest, QuestList>();
    engine::ObjectSerializer serializer;
    T value{};
    // A failed read is reported with its text but does not stop the test here; the caller gets
    // whatever the value holds by then.
    EXPECT_TRUE(serializer.Read(engine::JsonParser::Parse(text), value)) << text;
    if (warnings != nullptr) {
        *warnings = serializer.Warnings();
    }
    return value;
}

// The parent quest is written in full at the list's forward link, tasks link each other in
// both directions ahead of their owning places, the counter task falls back to the first
// one, and the child quest links back to its parent and to itself.
const char* const QuestText = R"({
  "current": {"$id": "1", "name": "Main",
    "tasks": [
      {"$id": "2", "name": "a", "next": {"$ref": "3"}},
      {"$id": "3", "name": "b", "previous": {"$ref": "2"},
       "next": {"$id": "4", "$type": "Test.CounterTask", "name": "c", "previous": {"$ref": "3"},
                "count": 3, "fallBack": {"$ref": "2"}}},
      {"$ref": "4"}],
    "children": [{"$id": "5", "name": "Side", "parent": {"$ref": "1"}, "self": {"$ref": "5"}}]},
  "quests": [{"$ref": "1"}]
})";

TEST(ObjectReferenceTest, QuestLinksComeBackOnTheRightObjects) {
    std::vector<std::string> warnings;
    const QuestList list = ReadText<QuestList>(QuestText, &warnings);
    // The message is built only when the check fails, and then front() has an element to return.
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    ASSERT_EQ(list.quests.size(), 1u);
    const std::shared_ptr<Quest> main = list.quests[0];
    ASSERT_NE(main, nullptr);
    // Object 1 is written in full under the forward link and only referred to in quests, yet both
    // must be the one instance.
    EXPECT_EQ(list.current.lock(), main);
    ASSERT_EQ(main->tasks.size(), 3u);
    // The three names are references into main->tasks, so the size check has to come first and
    // main has to stay alive.
    const auto& [a, b, c] = std::tie(main->tasks[0], main->tasks[1], main->tasks[2]);
    EXPECT_EQ(a->name, "a");
    EXPECT_EQ(a->next.lock(), b);
    EXPECT_EQ(a->previous.lock(), nullptr);
    EXPECT_EQ(b->previous.lock(), a);
    EXPECT_EQ(b->next.lock(), c);
    EXPECT_EQ(c->previous.lock(), b);
    // Object 4 is written in full under b's "next", and the third task entry is only a $ref to it;
    // its $type must still decide what is built.
    const auto* counter = dynamic_cast<const CounterTask*>(c.get());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->count, 3);
    EXPECT_EQ(counter->fallBack.lock(), a);

    ASSERT_EQ(main->children.size(), 1u);
    const std::shared_ptr<Quest> side = main->children[0];
    EXPECT_EQ(side->name, "Side");
    EXPECT_EQ(side->parent.lock(), main);
    EXPECT_EQ(side->self.lock(), side);
}

TEST(ObjectReferenceTest, DroppingTheListFreesEveryObject) {
    std::weak_ptr<Quest> main;
    std::weak_ptr<Quest> side;
    std::weak_ptr<Task> counter;
    {
        const QuestList list = ReadText<QuestList>(QuestText, nullptr);
        // Assigning to a weak pointer takes no share, so after this scope only an owning link
        // inside the graph itself could keep an object alive.
        main = list.quests.at(0);
        side = list.quests.at(0)->children.at(0);
        counter = list.quests.at(0)->tasks.at(2);
        ASSERT_FALSE(counter.expired());
    }
    EXPECT_TRUE(main.expired());
    EXPECT_TRUE(side.expired());
    EXPECT_TRUE(counter.expired());
}

TEST(ObjectReferenceTest, WrittenGraphReadsBackWithTheSameLinks) {
    const QuestList list = ReadText<QuestList>(QuestText, nullptr);
    const std::string text = engine::ObjectSerializer::ToText(list);
    // Links are never where an object is written in full.
    EXPECT_EQ(text.find(R"("current":{"$ref":")"), text.find(R"("current":)"));

    std::vector<std::string> warnings;
    const QuestList back = ReadText<QuestList>(text, &warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // Compared with the first written text and not with QuestText, which spells the objects out at
    // other places.
    EXPECT_EQ(engine::ObjectSerializer::ToText(back), text);
    const auto& tasks = back.quests.at(0)->tasks;
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_EQ(tasks[0]->next.lock(), tasks[1]);
    EXPECT_EQ(static_cast<const CounterTask&>(*tasks[2]).fallBack.lock(), tasks[0]);
    EXPECT_EQ(back.current.lock(), back.quests[0]);
}

TEST(ObjectReferenceTest, LinksToObjectsNothingOwnsAreDroppedWithAWarning) {
    struct Case {
        const char* text;
        const char* warning;
    };
    const Case cases[] = {
        {R"({"current": {"$id": "1", "name": "Lost"}, "quests": []})", "never owned"},
        {R"({"current": {"name": "Unnumbered"}, "quests": []})", "never owned"},
        {R"({"current": {"$ref": "9"}, "quests": [{"name": "Q"}]})", "does not hold"},
    };
    // The first two texts write out an object that no entry in quests owns, once with an id and
    // once without. The third refers to id 9, which its text does not define.
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        const QuestList list = ReadText<QuestList>(c.text, &warnings);
        EXPECT_EQ(list.current.lock(), nullptr) << c.text;
        EXPECT_TRUE(Mentions(warnings, c.warning)) << c.text;
    }
}

TEST(ObjectReferenceTest, SharedOwnershipCyclesStayRefused) {
    std::vector<std::string> warnings;
    // Object 1 is still being read when its own next refers to it. Storing that share would make
    // it own itself, so next stays null while the object is kept.
    const auto chain =
        ReadText<std::shared_ptr<Chain>>(R"({"$id": "1", "next": {"$ref": "1"}})", &warnings);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->next, nullptr);
    EXPECT_TRUE(Mentions(warnings, "from inside itself"));
}

TEST(ObjectReferenceTest, AReferenceOfTheWrongTypeIsDropped) {
    std::vector<std::string> warnings;
    // Id 1 belongs to the quest being read, which a weak_ptr<Task> cannot hold. Only the link is
    // lost; the task stays in the list.
    const Quest quest = ReadText<Quest>(
        R"({"$id": "1", "tasks": [{"name": "a", "next": {"$ref": "1"}}]})", &warnings);
    ASSERT_EQ(quest.tasks.size(), 1u);
    EXPECT_EQ(quest.tasks[0]->next.lock(), nullptr);
    EXPECT_FALSE(warnings.empty());
}

TEST(ObjectReferenceTest, ReferenceTypesAreNamedAfterTheirObjects) {
    // A weak_ptr type takes the name of its object, so a list of links is named as a list of
    // Test.Task.
    EXPECT_EQ(engine::Reflection::Of<std::weak_ptr<Task>>().Kind(), engine::TypeKind::Reference);
    EXPECT_EQ(engine::Reflection::Of<std::weak_ptr<Task>>().Name(), "Test.Task");
    EXPECT_EQ(engine::Reflection::Of<std::vector<std::weak_ptr<Task>>>().Name(),
              "System.Collections.Generic.List`1[[Test.Task, Assembly-CSharp]]");
}

} // namespace ReferenceTest
