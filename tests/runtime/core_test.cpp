/*
 * Checks the building blocks of the runtime one by one: events, the main queue, logging, number
 * and text handling, JSON records, rotations and colours. The tests are independent of each other,
 * but the JSON ones share the records Mark and Lesson, whose defaults show through wherever a text
 * gives no usable value. The bounds test puts the same texts through the record reader, the
 * checker and the parser, which must agree.
 */
#include <gmock/gmock.h>

#include <thread>

#include "runtime/core/event.h"
#include "runtime/core/geometry.h"
#include "runtime/core/json_record.h"
#include "runtime/core/log.h"
#include "runtime/core/main_queue.h"
#include "runtime/core/numbers.h"
#include "runtime/core/ordered_map.h"
#include "runtime/core/repeat_summary.h"
#include "runtime/core/strings.h"
#include "runtime/graphics/color.h"

struct CountsFormatting {
    int* count;
};

template <>
struct fmt::formatter<CountsFormatting> : fmt::formatter<int> {
    // Raises the counter and prints its new value, so the text itself tells how often formatting
    // has happened.
    auto format(CountsFormatting value, format_context& context) const {
        return formatter<int>::format(++*value.count, context);
    }
};

namespace orvale {
namespace {

using testing::ElementsAre;

TEST(Event, ToleratesChangesWhileItIsRaised) {
    Event<> event;
    Object first;
    Object second;
    auto third = std::make_unique<Object>();
    std::string calls;
    event.Subscribe(first, [&] {
        calls += "a";
        // The handler goes on using its captures after removing itself, so the event must keep a
        // running handler alive until it returns.
        event.Unsubscribe(first);
        event.Unsubscribe(second);
        // Destroying the owner ends its subscription too, so "c" is not heard even in the raise
        // already under way.
        third.reset();
        // A handler added during a raise waits for the next one, hence "a" and then "ad".
        event.Subscribe([&] { calls += "d"; });
    });
    event.Subscribe(second, [&] { calls += "b"; });
    event.Subscribe(*third, [&] { calls += "c"; });

    event.Raise();
    EXPECT_EQ(calls, "a");
    event.Raise();
    EXPECT_EQ(calls, "ad");
}

TEST(Event, MayBeDestroyedByItsOwnHandler) {
    auto event = std::make_unique<Event<>>();
    std::string calls;
    // A hundred characters do not fit inside the string object, so the capture owns heap memory.
    // Reading it after the reset would touch freed memory if the handler died with its event.
    event->Subscribe([&, text = std::string(100, 'a')] {
        event.reset();
        calls += text.front();
    });
    event->Subscribe([&] { calls += "b"; });
    event->Raise();
    EXPECT_EQ(calls, "a");
}

TEST(MainQueue, RunsWorkInOrderOnTheDrainingThreadAndDropsItOnceClosed) {
    MainQueue queue;
    std::vector<int> done;
    std::thread([&] {
        // Queues 3 only while the queue is being drained. Work posted then is left for the next
        // Drain, which here comes after Close and so finds it dropped.
        queue.Post([&] { queue.Post([&] { done.push_back(3); }); });
        queue.Post([&] { done.push_back(1); });
        queue.Post([&] { done.push_back(2); });
    }).join();
    queue.Drain();
    EXPECT_THAT(done, ElementsAre(1, 2));
    queue.Close();
    queue.Drain();
    EXPECT_THAT(done, ElementsAre(1, 2));
}

TEST(Log, ADisabledLevelFormatsNothing) {
    int formatted = 0;
    std::vector<std::string> lines;
    const Log::Tap tap([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    // Had this call been formatted and then discarded, the error line would read "2" instead of
    // "1".
    Log::Debug("{}", CountsFormatting{&formatted});
    Log::Error("{}", CountsFormatting{&formatted});
    EXPECT_THAT(lines, ElementsAre("1"));
}

// Per source, the first line comes at once and the rest as one count a period; quiet sources start afresh, and those
// beyond the bound share one entry.
TEST(RepeatSummary, TellsTheFirstAtOnceAndTheRestAsACountEachPeriod) {
    std::vector<std::string> told;
    // The period is 60 and at most 2 sources have an entry of their own, so c and d both fall to
    // the shared one, "*".
    RepeatSummary summary([&](const std::string& source, const std::string& detail,
                              int count) { told.push_back(fmt::format("{} {} {}", source, detail, count)); },
                          60, 2);
    summary.Note("a", "first", 0);
    // These hundred notes, at 0.1 to 10, are only counted, as "first" was told at 0.
    for (int i = 1; i <= 100; ++i) summary.Note("a", "later", i * 0.1);
    summary.Note("b", "once", 5);
    summary.Note("c", "beyond", 6);
    summary.Note("d", "beyond too", 7);
    EXPECT_THAT(told, testing::ElementsAre("a first 1", "b once 1", "* beyond 1"));
    // The period of a began at 0, so at 59 nothing is due yet.
    summary.Flush(59);
    EXPECT_EQ(told.size(), 3u);
    // By 66 the periods begun at 0, 5 and 6 are over. The summary carries the latest detail,
    // "beyond too" for the shared entry, and b has nothing more to count.
    summary.Flush(66);
    EXPECT_THAT(told, testing::ElementsAre("a first 1", "b once 1", "* beyond 1", "a later 100", "* beyond too 1"));
    // Nothing was noted since the flush at 66, so the entries are forgotten and the next note from
    // a source is again told at once.
    summary.Flush(130);
    summary.Note("a", "again", 131);
    summary.Note("b", "again", 131);
    EXPECT_THAT(std::vector(told.begin() + 5, told.end()), testing::ElementsAre("a again 1", "b again 1"));
}

TEST(Numbers, ReadOnlyPlainDecimals) {
    EXPECT_EQ(ParseFloat(" +1.5e2 "), 150.f);
    EXPECT_EQ(ParseFloat("-.5"), -0.5f);
    // Several of these are accepted by the C library's strtof, such as "nan" and "0x10"; 1e99 is a
    // plain decimal but too large for a float.
    for (const char* text : {"", "nan", "inf", "-infinity", "0x10", "1,5", "1e99", "+-1", "1 2"})
        EXPECT_FALSE(ParseFloat(text)) << text;
    // 2147483648 is one more than the largest 32-bit int.
    for (const char* text : {"24.5", "2147483648", "1e3"}) EXPECT_FALSE(ParseInt(text)) << text;
}

TEST(Numbers, PrintWithSevenSignificantDigits) {
    // Negative zero loses its sign, and a value with eight digits before the point is rounded to
    // seven and written with an exponent.
    const std::pair<float, const char*> cases[] = {{0.1f, "0.1"},        {1200, "1200"},
                                                   {-0.f, "0"},          {1 / 3.f, "0.3333333"},
                                                   {1234567, "1234567"}, {12345678, "1.234568E+07"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatFloat(value), text);
}

TEST(Strings, MalformedUtf8IsReadWithoutRunningPastTheEnd) {
    // The last two bytes begin a character of three and count as one, without looking for the
    // third.
    EXPECT_EQ(CountCodePoints("aあ\xE3\x81"), 3u);
    // A stray continuation byte, an invalid byte and a lead byte without its followers count one
    // each. The "z" after them is not swallowed.
    EXPECT_EQ(CountCodePoints("\x80\xFF\xE3z"), 4u);
}

TEST(OrderedMap, KeepsInsertionOrderThroughChangesAndCopies) {
    OrderedMap<std::string, int> map{{"z", 1}, {"m", 2}, {"a", 3}};
    // Setting a key that exists keeps its place, while one removed and added again goes to the
    // end, hence z, a, m.
    map.Set("z", 4);
    map.Remove("m");
    map["m"] = 5;
    auto copy = map;
    map.Clear();
    EXPECT_THAT(copy.Keys(), ElementsAre("z", "a", "m"));
    EXPECT_EQ(copy.Get("z"), 4);
}

struct Mark {
    float at = 0;
    ORVALE_JSON_FIELDS(at);
};

struct Lesson {
    std::string title = "untitled";
    int count = 7;
    std::vector<Mark> marks;
    bool done = false;
    ORVALE_JSON_FIELDS(title, count, marks, done);
};

TEST(JsonRecord, WritesCompactlyInFieldOrder) {
    EXPECT_EQ(WriteRecord(Lesson{"安全", 2, {{0.1f}}, true}),
              R"({"title":"安全","count":2,"marks":[{"at":0.1}],"done":true})");
}

TEST(JsonRecord, ReadsLeniently) {
    // The byte order mark is skipped and the unknown field ignored. A title of the wrong kind and
    // a count too large for an int leave the defaults, and a null in the list still makes an
    // element, with default fields.
    const auto lesson = ReadRecord<Lesson>(
        "\xEF\xBB\xBF"
        R"({"title":5,"count":1e30,"marks":[{"at":2},null],"other":1})");
    ASSERT_TRUE(lesson);
    EXPECT_EQ(WriteRecord(*lesson), R"({"title":"untitled","count":7,"marks":[{"at":2.0},{"at":0.0}],"done":false})");
    // The last text nests 100000 lists deep, and must fail instead of exhausting the stack.
    for (const std::string& text : {std::string(), std::string("{"), std::string("[]"), std::string(100000, '[')})
        EXPECT_FALSE(ReadRecord<Lesson>(text));
}

struct Shelf {
    std::optional<Mark> first;
    std::vector<std::vector<int>> grid;
    // Elements of this vector are packed bits that cannot be bound to a bool&, unlike those of the
    // other lists.
    std::vector<bool> bits;
    std::optional<std::string> label;
    Lesson lesson;
    ORVALE_JSON_FIELDS(first, grid, bits, label, lesson);
};

// A record is filled as the text is read; it must come out as it would from the parsed value.
TEST(JsonRecord, ReadsAsFromTheParsedValue) {
    for (
        const char* text : {
            R"({"first":{"at":1},"grid":[[1,2],[3]],"bits":[true,1,false],"label":"x",
                 "lesson":{"title":"t","marks":[{"at":3}]}})",
            R"({"first":5,"grid":[1,[2,"a",null]],"bits":{"a":[1]},"label":[1,{"b":2}],"lesson":[{"title":"no"}]})",
            R"({"grid":{"x":[[[]]]},"lesson":{"marks":{"at":1},"count":-3,"other":{"deep":[{"x":[1]}]}},"first":null})",
            R"({"lesson":{"count":2.9,"done":"yes","title":null},"label":null,"bits":[],"first":{"at":"1"}})",
        }) {
        // The tree is the reference. Both results are compared as written text, which covers each
        // declared field, and the inputs mix fitting values with ones of the wrong kind.
        Shelf fromTree;
        FromJson(*ParseJson(text), fromTree);
        const Result<Shelf> read = ReadRecord<Shelf>(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(WriteRecord(*read), WriteRecord(fromTree)) << text;
    }
    EXPECT_EQ(ReadRecord<std::vector<Mark>>(R"([{"at":1},{"at":2}])")->size(), 2u);
    // At the top a value of the wrong kind is a failure, whereas inside a record it is passed
    // over.
    EXPECT_FALSE(ReadRecord<std::vector<Mark>>(R"({"at":1})"));
    EXPECT_FALSE(ReadRecord<Lesson>(R"({"title":"a"} {})"));
}

// Every bound fails the whole text, whether a record, a parsed value or a check reads it, and whether or not a field
// takes the value that passes it.
TEST(JsonRecord, RefusesTextThatPassesItsBounds) {
    const JsonBounds bounds{.longestList = 3, .longestText = 5, .memory = 1000};
    // Makes an object with one list of empty objects: marks(2) is {"marks":[{},{}]}.
    const auto marks = [](int count, std::string_view key = "marks") {
        std::string list;
        for (int i = 0; i < count; ++i) list += i ? ",{}" : "{}";
        return fmt::format(R"({{"{}":[{}]}})", key, list);
    };
    const std::pair<std::string, bool> cases[] = {
        {marks(3), true},
        {marks(4), false},
        {marks(4, "unknown"), false},
        {R"({"title":"abcde"})", true},
        {R"({"title":"abcdef"})", false},
        {R"({"other":"\u3042\u3042"})", false},
        {R"({"abcdef":1})", false},
        {R"({"a":1,"b":2,"c":3,"d":4})", false},
        {R"({"count":)" + std::string(300, '1') + "}", false},
        {R"({"title":")" + std::string(100, 'a') + R"("})", false},
        // Blanks between tokens count toward the memory, as nothing else bounds them; those inside a text do not.
        {"{" + std::string(1000, ' ') + "}", true},
        {"{" + std::string(1001, '\n') + "}", false},
        {R"({"title":")" + std::string(5, ' ') + R"("})", true},
    };
    for (const auto& [text, fits] : cases) {
        EXPECT_EQ(static_cast<bool>(ReadRecord<Lesson>(text, bounds)), fits) << text;
        EXPECT_EQ(static_cast<bool>(CheckJson(text, bounds)), fits) << text;
        EXPECT_EQ(static_cast<bool>(ParseJson(text, bounds)), fits) << text;
    }
    EXPECT_EQ(ReadRecord<Lesson>(marks(4), bounds).Failure().message, "JSON list too long");

    // The memory is that of what is kept: an element's size, and a text's bytes.
    const JsonBounds tight{.longestList = 1000, .longestText = 1000, .memory = 10 * sizeof(Mark)};
    EXPECT_TRUE(ReadRecord<Lesson>(marks(10), tight));
    EXPECT_FALSE(ReadRecord<Lesson>(marks(11), tight));
    // Two texts of one byte need two string objects and 2 bytes, one more than is given.
    EXPECT_FALSE(ReadRecord<std::vector<std::string>>(R"(["a","b"])", {.memory = 2 * sizeof(std::string) + 1}));
}

TEST(Geometry, PositivePitchLooksDownAndPositiveYawTurnsRight) {
    EXPECT_LT(glm::distance(FromEuler({90, 0, 0}) * kForward, -kUp), 1e-5f);
    EXPECT_LT(glm::distance(FromEuler({0, 90, 0}) * kForward, kRight), 1e-5f);
    EXPECT_LT(glm::distance(LookRotation({1, 0, 0}) * kUp, kUp), 1e-5f);
}

TEST(Geometry, AnglesReadBackWithinATurn) {
    // Angles come back from 0 up to 360, so -30 reads as 330 and 400 as 40. Looking straight down,
    // yaw and roll turn about the same axis; the case at 90 expects it all as yaw.
    const std::pair<Vec3, Vec3> cases[] = {{{10, 90, 0}, {10, 90, 0}},
                                           {{-30, -45, 400}, {330, 315, 40}},
                                           {{90, 20, 0}, {90, 20, 0}},
                                           {{0, 360, 0}, {0, 0, 0}}};
    for (const auto& [given, read] : cases) EXPECT_LT(glm::distance(ToEuler(FromEuler(given)), read), 0.05f) << given.x;
}

// A controller hanging from its strap points straight down, and its yaw is then whatever its twist makes it.
TEST(Geometry, HeadingTurnsOnlyWhatHasAHeadingOnTheFloor) {
    const Quat head = FromEuler({20, 100, 0});
    struct Case {
        Vec3 aim;
        std::optional<float> heading;  // after the turn; none for no turn
    };
    // The head's yaw of 100 is the goal and its pitch plays no part. Aims pitched by 60 or -70 are
    // still turned, those at 85, 90 or -89 are too steep to have a heading.
    const Case cases[] = {{{0, 30, 0}, 100},          {{60, 30, 25}, 100},          {{-70, 250, 0}, 100},
                          {{90, 0, 0}, std::nullopt}, {{85, 37, 60}, std::nullopt}, {{-89, 300, 0}, std::nullopt}};
    for (const auto& [aim, heading] : cases) {
        const Quat turn = HeadingTurn(FromEuler(aim), head);
        if (!heading) {
            EXPECT_LT(DegreesBetween(turn * kForward, kForward), 0.01f) << aim.x << " " << aim.y;
            continue;
        }
        const Vec3 forward = turn * FromEuler(aim) * kForward;
        // Yaw 0 looks along +z and 90 along +x, which is why x comes first in atan2. SignedDegrees
        // folds the difference, so that headings just either side of a full turn count as close.
        EXPECT_NEAR(SignedDegrees(glm::degrees(std::atan2(forward.x, forward.z)) - *heading), 0, 0.01f) << aim.x;
        EXPECT_LT(DegreesBetween(turn * kUp, kUp), 0.01f);
    }
    // A head that looks straight down has no heading to give, so nothing turns here either.
    EXPECT_LT(DegreesBetween(HeadingTurn(FromEuler({0, 30, 0}), FromEuler({90, 0, 0})) * kForward, kForward), 0.01f);
}

TEST(Color, ReadsHtmlColours) {
    EXPECT_EQ(ParseColor("#F00"), Color::Hex(0xFF0000));
    // The fourth pair is the opacity: 80 in hexadecimal is 128 of 255.
    EXPECT_EQ(ParseColor("#00ff0080"), Color::Hex(0x00FF00, 128 / 255.f));
    EXPECT_EQ(ParseColor("White"), kWhite);
    for (const char* text : {"", "#", "#12345", "#gg0000", "#-10000", "ff0000"}) EXPECT_FALSE(ParseColor(text)) << text;
}

}  // namespace
}  // namespace orvale
