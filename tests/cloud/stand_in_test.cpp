#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/crypto/base64.h"
#include "platform/http/http_client.h"
#include "platform/store/files.h"
#include "runtime/core/strings.h"
#include "tests/support/cloud_fixture.h"
#include "tests/support/pump.h"

namespace orvale {
namespace {

using cloud::Fault;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using namespace std::chrono_literals;

class StandInTest : public testing::Test {
protected:
    // The queue is pumped on this thread until the request is done. A timeout is recorded as a
    // failure, but the value is still read afterwards.
    HttpResponse Await(Request<HttpResponse> request) {
        EXPECT_TRUE(PumpUntil(queue, [&] { return request.Done(); }));
        return request.Value();
    }
    HttpResponse Get(std::string url, HttpOptions options = {}) { return Await(http.Get(url, options)); }
    HttpResponse Post(std::string_view entry, const HttpFields& form) {
        return Await(http.PostForm(cloud.Endpoints().Url(entry), form));
    }
    // Enciphers the values and leaves the field names plain; the form is taken by value so that
    // the caller's copy stays as it was.
    HttpResponse PostEnciphered(std::string_view entry, HttpFields form) {
        for (auto& [name, value] : form) value = cipher.Encrypt(value);
        return Post(entry, form);
    }

    // Both credentials travel as Base64, and the reply is Base64 around a JSON object. A refused
    // sign-in leaves the token as it was, empty or from an earlier success.
    HttpResponse SignIn(std::string_view password = CloudFixture::kPassword) {
        HttpResponse response = Post("get_user_test", {{"UserID", EncodeBase64(AsBytes(CloudFixture::kUser))},
                                                       {"UserPass", EncodeBase64(AsBytes(password))}});
        if (response.Succeeded()) token = ParseJson(AsText(*DecodeBase64(response.body)))->at("IdToken");
        return response;
    }
    // The key is enciphered while the bucket, type and token go as they are. Before the first
    // successful SignIn the token is empty, which the cloud answers with 403.
    HttpResponse Fetch(std::string_view key, std::string type = "") {
        return Post("S3_Access", {{"Bucket", cloud.Endpoints().bucket},
                                  {"Content-Type", type},
                                  {"Key", cipher.Encrypt(key)},
                                  {"Authorization", token}});
    }
    // A body that cannot be deciphered becomes a marker text, so a comparison fails with something
    // readable.
    std::string Plain(const HttpResponse& response) { return cipher.Decrypt(response.body).ValueOr("undecipherable"); }

    // Members are built in this order, and it matters: cipher is drawn from cloud, and http holds
    // on to queue.
    CloudFixture cloud;
    PayloadCipher cipher = cloud.Cipher();
    MainQueue queue;
    HttpClient http{queue};
    std::string token;
};

TEST_F(StandInTest, GivesObjectsOnlyToWhoeverSignedIn) {
    cloud.Publish(SmallScenario("s1", {{"安全 [1]"}}));
    // This list does exist, so the 403 for it below means refused and not absent.
    cloud.PutObject("ScenarioList/other.json", "{}");
    const std::string folder = "Scenarios/安全 [1]/s1/";
    EXPECT_EQ(Fetch(folder + "s1.json").status, 403);
    EXPECT_EQ(SignIn("wrong").status, 403);

    ASSERT_TRUE(SignIn().Succeeded());
    const PlotKey keys = *ReadRecord<PlotKey>(Plain(Fetch(folder + "PlotKey.json")));
    // A plot is enciphered twice: Plain takes off the layer of the reply, and the key from
    // PlotKey.json the layer of the stored file.
    EXPECT_EQ(keys.Decipher("first", Plain(Fetch(folder + "[plot]/first.json"))).ValueOr(""), PlotText("first"));
    EXPECT_THAT(Plain(Fetch("ScenarioList/demo.json")), HasSubstr(R"("id":"s1")"));
    EXPECT_EQ(Fetch("ScenarioList/other.json").status, 403);
    // A key that climbs out of the bucket is answered like an unknown one, even for a user who has
    // signed in.
    EXPECT_EQ(Fetch("Scenarios/../../site.json").status, 404);
    EXPECT_EQ(Get(cloud.Endpoints().Url("DirectS3BucketURL") + '/' + folder + "PlotKey.json").status, 403);

    // The journal of posts lies on disk, so neither the token nor the encoded password may turn up
    // in it.
    const std::string journal = *ReadTextFile(cloud.Files().Folder() / "posts.jsonl");
    EXPECT_THAT(journal, Not(HasSubstr(token)));
    EXPECT_THAT(journal, Not(HasSubstr(EncodeBase64(AsBytes(CloudFixture::kPassword)))));
}

TEST_F(StandInTest, TemporaryUrlsAndTokensExpire) {
    cloud.Publish(SmallScenario("s1", {{"安全 #1"}}));
    SignIn();
    const std::string key = "Scenarios/安全 #1/s1/[movie]/clip.mp4";
    // Asked for with the type video/mp4, the object comes as a temporary URL and not as its bytes.
    const std::string url = Plain(Fetch(key, "video/mp4"));
    EXPECT_EQ(Get(url).body.size(), 2000u);
    // The URL is good for its own object alone; putting another name into it gets 403.
    EXPECT_EQ(Get(ReplaceAll(url, "clip.mp4", "other.mp4")).status, 403);

    cloud.Close();
    EXPECT_EQ(Get(cloud.ProbeUrl()).outcome, HttpOutcome::ConnectionError);
    cloud.Reopen();
    EXPECT_EQ(Await(http.Head(cloud.ProbeUrl())).status, 200);

    // After one hour the URL has run out but the token still works and earns a new one. With 24
    // more hours, 25 in all, the token is refused as well.
    cloud.AdvanceClock(1h);
    EXPECT_EQ(Get(url).status, 403);
    EXPECT_TRUE(Fetch(key, "video/mp4").Succeeded());
    cloud.AdvanceClock(24h);
    EXPECT_EQ(Fetch(key, "video/mp4").status, 403);
}

TEST_F(StandInTest, ServesStreamsInRangesAndInTheLanLayout) {
    cloud::ScenarioSource source = SmallScenario("s1", {{"a"}, {"b"}});
    source.streams = {{"[movie]/m/0.ts", ToBytes("0123456789")}};
    cloud.Publish(source);
    const std::string url = cloud.Endpoints().Url("DirectS3BucketURL") + "/Scenarios/a/b/s1/[movie]/m/0.ts";

    // The stream holds ten bytes, at offsets 0 to 9. "-2" means the last two, "8-99" is cut at the
    // end and yields "89", and "10-" starts past the last byte, so nothing can be served and the
    // status is 416.
    const std::tuple<const char*, int, const char*> ranges[] = {
        {"2-4", 206, "234"}, {"7-", 206, "789"}, {"-2", 206, "89"}, {"8-99", 206, "89"}, {"10-", 416, ""}};
    for (const auto& [range, status, body] : ranges) {
        const HttpResponse response = Get(url, {.headers = {{"Range", fmt::format("bytes={}", range)}}});
        EXPECT_EQ(response.status, status) << range;
        EXPECT_EQ(response.body, body) << range;
    }
    // The LAN layout puts the scenario's id directly below the address, without the Scenarios
    // folder or the categories a and b.
    EXPECT_EQ(Get(cloud.Address() + "/s1/[movie]/m/0.ts").body, "0123456789");
    // The escapes decode to five steps of "../", so the check on the path has to hold after
    // decoding.
    EXPECT_EQ(Get(cloud.Address() + "/s1/%2E%2E%2F%2E%2E%2F%2E%2E%2F%2E%2E%2F%2E%2E%2Fsite.json").status, 404);
}

TEST_F(StandInTest, ListsThemePicturesAndKeepsMarkersPerUser) {
    cloud.PutObject("Themes/demo/client/logo.png", "picture");
    SignIn();
    const HttpFields form = {{"Authorization", token}, {"App", "client"}, {"Name", "demo"}};
    const Json entry = ParseJson(Plain(Post("ThemeResourceUrlList", form)))->at("list").at(0);
    EXPECT_EQ(entry["name"], "logo.png");
    EXPECT_EQ(Get(entry["url"]).body, "picture");

    cloud.Publish({.record = {.id = "s1"}, .markers = {1200, 3400}});
    // The value starts with the user, then names category and scenario, then lists the times. What
    // "own" records must not show up for "demo", who keeps the published markers.
    Post("MarkerRecord", {{"val", "own,NoCategory/s1,5,6.5"}});
    EXPECT_EQ(Post("MarkerRead", {{"val", "demo,NoCategory/s1"}}).body, "1200,3400");
    EXPECT_EQ(Post("MarkerRead", {{"val", "own,NoCategory/s1"}}).body, "5,6.5");
    // A scenario without markers is no error.
    EXPECT_TRUE(Post("MarkerRead", {{"val", "demo,NoCategory/s2"}}).Succeeded());
}

TEST_F(StandInTest, AFaultStrikesTheNthRequestOnly) {
    // The second field holds characters that have a meaning in an encoded form, to show that they
    // survive the trip.
    const auto post = [&](std::string id) { return Post("RoomCreated", {{"RoomName", id}, {"A", "=&+ あ"}}).outcome; };
    // The probe does not use up a count, so the second and third posts are struck. The third is
    // reached by counting the second, although another fault has already taken that one.
    cloud.Inject({.nth = 2});
    cloud.Inject({.kind = Fault::Kind::Cut, .nth = 3});
    EXPECT_TRUE(Get(cloud.ProbeUrl()).Succeeded());
    EXPECT_THAT((std::vector{post("1"), post("2"), post("3"), post("4")}),
                ElementsAre(HttpOutcome::Success, HttpOutcome::StatusError, HttpOutcome::ConnectionError,
                            HttpOutcome::Success));

    // Posts 1, 3 and 4 are on record. The one answered with a fault is not, while the one whose
    // connection was cut had already been taken in.
    const std::vector<cloud::Fields> posts = cloud.Posts("RoomCreated");
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[1], (cloud::Fields{{"RoomName", "3"}, {"A", "=&+ あ"}}));

    // A fault does reach the probe when it names that route. The delay far outlasts the client's
    // 200 ms, so the client gives up first.
    cloud.Inject({.kind = Fault::Kind::Delay, .route = "probe", .delay = 1h});
    EXPECT_TRUE(Get(cloud.ProbeUrl(), {.timeout = 200ms}).timedOut);
}

TEST_F(StandInTest, PublishingAgainRenewsOnlyWhatChanged) {
    cloud::ScenarioSource source = SmallScenario("s1");
    const JsonResource before = cloud.Publish(source);
    const std::filesystem::path folder = cloud.FolderOf(source.record);
    const std::string keptPlot = *ReadTextFile(folder / "[plot]/first.json");

    // Just the second plot differs, so the first must keep its write time, and the renewed key
    // file must still decipher the text that was stored before.
    source.plots[1] = PlotText("second", "[]");
    const JsonResource after = cloud.Publish(source);
    EXPECT_EQ(after.plots[0].LastWriteTime(), before.plots[0].LastWriteTime());
    EXPECT_NE(after.plots[1].LastWriteTime(), before.plots[1].LastWriteTime());
    EXPECT_TRUE(ReadRecord<PlotKey>(*ReadTextFile(folder / "PlotKey.json"))->Decipher("first", keptPlot));
    // Publishing the same id twice leaves one entry in the list.
    EXPECT_EQ(ReadRecord<JsonScenarioList>(*ReadTextFile(*cloud.Files().ScenarioList("demo")))->scenarios.size(), 1u);
}

// The pack runs through a, b, u, v and c, at positions 0 to 4 across three lessons. Of these, a
// alone is published. The day limit of 1 is reached with a single play.
class CourseTest : public StandInTest {
protected:
    CourseTest() {
        cloud.Publish({.record = {.id = "a", .name = "A", .categories = {{"cat"}}}});
        cloud.EditAccount([](cloud::Account& account) {
            account.dayLimit = 1;
            account.trainees = {{.no = "A1"}, {.no = "A2"}};
            account.packs = {
                {"p", "パック", {{"b", "l1", {"a", "b"}}, {"b", "l2", {"u", "v"}, true}, {"b", "l3", {"c"}}}}};
        });
    }

    std::string Exchange(std::string kind, std::string no = "A1") {
        return Post("ExchangeNextContents", {{"account_id", "1"}, {"no", no}, {"responseKind", kind}, {"pack", "p"}})
            .body;
    }
    // The caller's fields come first, followed by those that name account, trainee and pack.
    std::string Update(HttpFields form) {
        form.insert(form.end(), {{"account_id", "demo"}, {"no", "A1"}, {"pack", "p"}});
        return Post("UpdateNextContents", form).body;
    }
    std::string Report(std::string lesson, std::string content, std::string ucon = "") {
        return Update(
            {{"played_content", content}, {"play_lesson", lesson}, {"play_bind_scenario", "b"}, {"ucon", ucon}});
    }
};

TEST_F(CourseTest, LeadsATraineeThroughThePack) {
    const JsonScenarioList lesson = *ReadRecord<JsonScenarioList>(Exchange("multiple"));
    ASSERT_EQ(lesson.scenarios.size(), 2u);
    EXPECT_EQ(lesson.scenarios[0].category, "cat/");

    // The trainee stands at a, so a report of b is turned down and moves nothing.
    EXPECT_EQ(Report("l1", "b"), "false");
    EXPECT_EQ(Report("l1", "a"), "true");
    // Forcing sets the trainee back to a, yet the play reported before still counts, as the
    // playCount of 1 shows.
    EXPECT_EQ(Update({{"force_bind", "b"}, {"force_lesson", "l1"}, {"force_content", "a"}, {"force_update", "true"}}),
              "true");
    EXPECT_EQ(ReadRecord<JsonScenario>(Exchange("single"))->playCount, 1);
    Report("l1", "a");
    Report("l1", "b");

    const std::string account = PostEnciphered("AccountDataSelect", {{"Key", "demo"}, {"Pn", "p"}}).body;
    EXPECT_THAT(account, HasSubstr(R"("pack":2},[{"id":1,"pack_name":"p","pack_jp":"パック"}],[{"pid":1,)"));
    EXPECT_THAT(account, HasSubstr(R"("now_scenario":"UCON_bind_file")"));
    EXPECT_EQ(Exchange("ucon"), "b,l2,u");
    // With ucon set, the reply names the next content in place of "true": after u comes v in the
    // same lesson, after v comes c in lesson l3.
    EXPECT_EQ(Report("l2", "u", "true"), "b,l2,v");
    EXPECT_EQ(Report("l2", "v", "true"), "b,l3,c");

    // A2 has reported nothing and still stands at the start, so progress is kept per trainee.
    EXPECT_EQ(ReadRecord<JsonScenario>(Exchange("single", "A2"))->id, "a");
    // The site is opened afresh from its folder, which shows that the position was written to
    // disk. Five contents with four left behind put A1 at position 4, which is c.
    EXPECT_EQ(cloud::Site::Open(cloud.Files().Folder())->accounts[0].trainees[0].PositionIn("p"), 4);
}

TEST_F(CourseTest, TheDayLimitHoldsUntilTheNextDay) {
    // Type "1" asks without counting; type "2" counts a play. One play meets the limit of 1.
    const auto ask = [&](std::string type) {
        return PostEnciphered("DailyLimit", {{"Key", "demo"}, {"No", "A1"}, {"Ty", type}}).body;
    };
    EXPECT_THAT(ask("1"), HasSubstr(R"("isReachLimit":false,"playcount":0)"));
    ask("2");
    EXPECT_THAT(ask("1"), HasSubstr(R"("isReachLimit":true,"playcount":1)"));
    cloud.AdvanceClock(25h);
    EXPECT_THAT(ask("1"), HasSubstr(R"("isReachLimit":false)"));
    EXPECT_EQ(Post("DailyLimit", {{"Key", "demo"}}).status, 400);
}

TEST_F(CourseTest, NumbersExamsAndFlagsTheRightAnswers) {
    // Without exam_count an answer opens a new exam and gets its number back; with it, the answer
    // joins the exam named. The three calls therefore return 1, 1 and 2.
    const auto answer = [&](std::string question, std::string point, HttpFields form = {}) {
        form.insert(form.end(), {{"accountName", "1"},
                                 {"userName", "A1"},
                                 {"exam_content", "a"},
                                 {"question_num", question},
                                 {"point", point},
                                 {"max_point", "10"}});
        return Post("PostQuestionData", form).body;
    };
    EXPECT_EQ(answer("1", "0"), "1");
    EXPECT_EQ(answer("2", "0", {{"exam_count", "1"}}), "1");
    EXPECT_EQ(answer("1", "10"), "2");
    // A flag is true for full points: q1 got 0 in the first exam but 10 of 10 in the second, q2
    // got 0.
    EXPECT_EQ(Post("GetQuestionData", {{"scenario_id", "a"}, {"account_id", "1"}, {"no", "A1"}}).body,
              R"({"commandIds":["q2","q1"],"flags":[false,true]})");
}

}  // namespace
}  // namespace orvale
