/*
 * Runs the orvale-drive program to its end against a cloud fixture that lives in the test's own
 * process, then checks what the program left behind there. A test changes the account first if it
 * has to, calls Drive with a script, and reads the recorded posts and the trainee's position only
 * after the program has exited. The posts are compared as flat strings, so the expectations pin
 * the names, the order and the values of the fields together.
 */
#include <gmock/gmock.h>

#include "runtime/core/strings.h"
#include "tests/e2e/drive_script.h"
#include "tests/support/child_process.h"
#include "tests/support/cloud_fixture.h"

namespace orvale {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The QD edition as a program, with the sample packs and trainees.
class CourseDriveTest : public testing::Test {
protected:
    // Both the configuration and the storage lie in the temporary folder, and gtest builds a new
    // fixture for each test, so no test meets content or progress left by another.
    CourseDriveTest() {
        cloud.PublishSamples({"quiz", "lifting", "evacuation", "extinguisher"});
        cloud.SetUpDevice(device / "config.toml", {.edition = "qd", .storageRoot = device / "storage", .lanPort = 0});
    }

    // Blocks until the program exits, which is what lets the callers read the posts without
    // polling. A bad exit code is an EXPECT, so the checks after it still run and show how far the
    // script came.
    void Drive(const std::string& script) {
        ChildProcess program(
            {BuiltProgram("orvale-drive"), "--config", device / "config.toml", "--speed", "4", DriveScript(script)});
        EXPECT_EQ(program.Wait(std::chrono::seconds(300)), 0) << program.Errors();
    }

    // Each form as "key=value key=value", in the order sent, without the fields that tell the time.
    std::vector<std::string> Forms(std::string_view entry) const {
        std::vector<std::string> forms;
        for (const cloud::Fields& form : cloud.Posts(entry)) {
            std::vector<std::string> fields;
            for (const auto& [key, value] : form) {
                // Clock values differ from run to run and would spoil an exact comparison. A form
                // of no=A2, time=9 and pack=basics becomes "no=A2 pack=basics".
                if (key != "time" && key != "date") fields.push_back(key + "=" + value);
            }
            forms.push_back(Join(fields, " "));
        }
        return forms;
    }

    std::vector<std::string> CountUps(std::string_view entry) const {
        std::vector<std::string> forms = Forms(entry);
        // Works on the joined strings from Forms, so the kept ones stay in the order they were
        // sent and a form with Ty=1 drops out.
        std::erase_if(forms, [](const std::string& form) { return !Contains(form, "Ty=2"); });
        return forms;
    }

    // Looks in the first account only and dereferences the result at once, so the number must
    // belong to one of its trainees. The trainee is returned by value because the site it is found
    // in is a local.
    cloud::Trainee Trainee(const std::string& no) const {
        cloud::Site site = cloud.GetSite();
        return *cloud::FindBy(site.accounts.front().trainees, &cloud::Trainee::no, no);
    }

    TemporaryFolder device;
    CloudFixture cloud;
};

// The lesson holds two contents, lifting with 10 of 10 points and evacuation with 0. Each yields
// its own answer, update and progress form, and the position ends at 2, so a wrong answer still
// moves the trainee on.
TEST_F(CourseDriveTest, ALessonLeavesItsAnswersReportsProgressAndCountUps) {
    Drive("course_lesson.drive");

    EXPECT_THAT(
        Forms("PostQuestionData"),
        ElementsAre("accountName=1 exam_content=lifting category=course/ question_num=1 choice=1 point=10 "
                    "max_point=10 pack=basics app_kind=True user_id=2 userName=A2 scenario=basics lesson=lesson1",
                    "accountName=1 exam_content=evacuation category=course/ question_num=1 choice=1 point=0 "
                    "max_point=10 pack=basics app_kind=True user_id=2 userName=A2 scenario=basics lesson=lesson1"));
    EXPECT_THAT(
        Forms("UpdateNextContents"),
        ElementsAre("account_id=demo no=A2 played_content=lifting play_lesson=lesson1 play_bind_scenario=basics "
                    "pack=basics category=course/",
                    "account_id=demo no=A2 played_content=evacuation play_lesson=lesson1 "
                    "play_bind_scenario=basics pack=basics category=course/"));
    EXPECT_THAT(Forms("ContentsProgress"), ElementsAre("Key=demo No=A2 Pn=basics", "Key=demo No=A2 Pn=basics"));
    // Two contents were played but one count-up is expected for the day and one for the month. The
    // day's form names lifting, the first content.
    EXPECT_THAT(CountUps("DailyLimit"), ElementsAre("Key=demo No=A2 Ty=2 Pn=basics Countent-Type=application/json "
                                                    "bind=basics lesson=lesson1 content=lifting"));
    EXPECT_THAT(CountUps("MonthlyLimit"), ElementsAre("Key=demo Ty=2 Pn=basics Countent-Type=application/json"));
    EXPECT_THAT(Forms("ScenarioSelected"),
                ElementsAre("SELECT_SCENARIO_LOG=lifting", "SELECT_SCENARIO_LOG=evacuation"));
    // Only the first request is pinned here; later ones may follow without failing the test.
    EXPECT_EQ(Forms("ExchangeNextContents").at(0), "account_id=1 no=A2 responseKind=multiple pack=basics");
    EXPECT_EQ(
        Forms("GetQuestionData").at(0),
        "category=course/ scenario_id=lifting pack=basics account_id=1 no=A2 bind_scenario=basics lesson=lesson1");
    EXPECT_EQ(Trainee("A2").PositionIn("basics"), 2);
}

TEST_F(CourseDriveTest, AReachedLimitStartsNoCourse) {
    // Must come before Drive, so that the limit already holds when the program starts. With 0 the
    // day's limit is reached before a single course is played.
    cloud.EditAccount([](cloud::Account& account) { account.dayLimit = 0; });
    Drive("course_day_limit.drive");
    EXPECT_THAT(Forms("ExchangeNextContents"), IsEmpty());
}

TEST_F(CourseDriveTest, TheEndButtonDropsTheAnswersAndRewindsToTheStartOfTheRun) {
    Drive("course_end_button.drive");
    EXPECT_THAT(Forms("PostQuestionData"), ElementsAre(testing::HasSubstr("exam_content=lifting")));
    // Lifting was finished and moved the trainee on; the second, forced update then sets the
    // course back to it, which is why the position below is 0 and not 1.
    EXPECT_THAT(Forms("UpdateNextContents"),
                ElementsAre(testing::HasSubstr("played_content=lifting"),
                            "account_id=demo no=A1 force_bind=basics force_lesson=lesson1 force_content=lifting "
                            "force_update=true pack=basics"));
    EXPECT_THAT(CountUps("DailyLimit"), IsEmpty());
    EXPECT_EQ(Trainee("A1").PositionIn("basics"), 0);
}

TEST_F(CourseDriveTest, ALessonUnderConstructionIsWalkedPast) {
    Drive("course_under_construction.drive");
    // The two skipped contents differ in their name alone. After forklift and ladder of lesson2,
    // the forced update puts the trainee at the start of lesson3.
    const auto step = [](std::string_view content) {
        return fmt::format(
            "account_id=demo no=B1 played_content={} play_lesson=lesson2 play_bind_scenario=refresher "
            "pack=refresher ucon=true",
            content);
    };
    EXPECT_THAT(Forms("UpdateNextContents"),
                ElementsAre(step("forklift"), step("ladder"),
                            "account_id=demo no=B1 force_bind=refresher force_lesson=lesson3 force_content=lifting "
                            "force_update=true pack=refresher"));
}

TEST_F(CourseDriveTest, FreeModeFilesItsRecordsUnderTheAccountAndLeavesTheCoursesAlone) {
    Drive("course_free_mode.drive");
    // The account appears here as demo, where a course's answers carry 1. Only the ends of the
    // strings are pinned, and just the second form closes with exam_count.
    EXPECT_THAT(Forms("PostQuestionData"),
                ElementsAre(testing::AllOf(testing::StartsWith("accountName=demo exam_content=quiz "),
                                           testing::EndsWith(" pack=selfmode app_kind=True")),
                            testing::EndsWith(" pack=selfmode app_kind=True exam_count=1")));
    EXPECT_THAT(Forms("SelfmodeHistory"),
                ElementsAre(testing::MatchesRegex("account_id=demo no=A0 .* content=quiz .*")));
    EXPECT_THAT(Forms("UpdateNextContents"), IsEmpty());
}

}  // namespace
}  // namespace orvale
