/*
 * Drives CallService directly, with no network: fake clients record what the service sends, and
 * the tests hand it the text that a client would send. Each client must be passed to Opened first,
 * because that is when it gets the challenge its join is signed with. Join builds the signed text,
 * Say delivers it, and replies pile up in the client's inbox until Take empties it.
 */
#include "room_server/call_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/class_account.h"

namespace orvale {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Keeps the challenge that the service opens each socket with apart from the rest of what it is told.
struct Client : ClientConnection {
    void SendText(std::string_view text) override {
        const Result<CallMessage> message = ReadCallMessage(text);
        if (message && message->type == CallMessage::Type::Challenge) {
            challenge = *message->challenge;
        } else {
            inbox.emplace_back(text);
        }
    }
    void SendBinary(SharedBytes, Delivery) override { ADD_FAILURE(); }
    void Close(std::string_view) override { closed = true; }
    std::vector<std::string> Take() { return std::exchange(inbox, {}); }

    std::string challenge;
    std::vector<std::string> inbox;
    bool closed = false;
};

const AccountKey& StrangersKey() {
    static const AccountKey key = AccountKey::Derive("demo", "a stranger's guess");
    return key;
}

struct Join {
    std::string classroom;
    std::string conference = "abc";
    std::string appId = "app";
    const AccountKey* key = &ClassAccount::Key();
    // The conference that the signature is made for, when not the one that is joined.
    std::optional<std::string> signedConference;

    std::string Text(const Client& client) const {
        CallMessage join{.type = CallMessage::Type::Join,
                         .appId = appId,
                         .classroom = classroom,
                         .conference = signedConference.value_or(conference)};
        // Signing comes before the conference is put back. With signedConference "abd" the
        // signature is made for "abd" while the text sent says "abc", and the service must notice
        // the mismatch.
        if (key) join = *SignJoin(join, client.challenge, *key);
        join.conference = conference;
        return WriteCallMessage(join);
    }
};

void Say(CallService& service, Client& client, const Join& join) {
    service.ReceivedText(client, join.Text(client));
}

TEST(CallService, RelaysWithinOneConferenceOfOneClassroomAndKeyUnderTheSendersNumber) {
    CallService service("app");
    Client first, second, outsider, stranger;
    for (Client* client : {&first, &second, &outsider, &stranger}) service.Opened(*client);
    Say(service, first, {"A"});
    Say(service, second, {"A"});
    Say(service, outsider, {"B"});
    // Same classroom and conference as the first two, but another key, which puts it in a group of
    // its own.
    Say(service, stranger, {.classroom = "A", .key = &StrangersKey()});
    EXPECT_THAT(first.Take(), ElementsAre(R"({"type":"joined","peer":1,"members":[]})"));
    EXPECT_THAT(second.Take(), ElementsAre(R"({"type":"joined","peer":2,"members":[{"peer":1,"sends":true}]})"));
    EXPECT_THAT(outsider.Take(), ElementsAre(R"({"type":"joined","peer":3,"members":[]})"));
    EXPECT_THAT(stranger.Take(), ElementsAre(R"({"type":"joined","peer":4,"members":[]})"));

    // All four address peer 1, the first client included, but only the second is another member of
    // its group. So one offer arrives, with peer rewritten from the receiver's number to the
    // sender's, 2.
    for (Client* sender : {&first, &second, &outsider, &stranger}) {
        service.ReceivedText(*sender, R"({"type":"offer","peer":1,"sdp":"v=0"})");
    }
    EXPECT_THAT(first.Take(), ElementsAre(R"({"type":"offer","peer":2,"sdp":"v=0"})"));
    service.ReceivedText(second, R"({"type":"candidate","peer":1,"candidate":null})");
    EXPECT_THAT(first.Take(), ElementsAre(R"({"type":"candidate","peer":2,"candidate":""})"));
    EXPECT_FALSE(second.closed);

    service.Closed(first);
    // This candidate crosses with the departure of peer 1. It is dropped without a reply, as the
    // second client sees only the left message.
    service.ReceivedText(second, R"({"type":"candidate","peer":1,"candidate":""})");
    EXPECT_THAT(second.Take(), ElementsAre(R"({"type":"left","peer":1})"));
    EXPECT_THAT(first.inbox, IsEmpty());
    EXPECT_THAT(outsider.inbox, IsEmpty());
    EXPECT_THAT(stranger.inbox, IsEmpty());
}

TEST(CallService, RefusesWhatIsMalformedOutOfTurnOrUnproven) {
    using Step = std::variant<std::string, Join>;
    const std::vector<std::vector<Step>> conversations = {
        {"not JSON"},
        {"[]"},
        {R"({"type":"join","appId":"app"})"},
        {R"({"type":"offer","peer":1,"sdp":""})"},
        {Join{"A", "abc", "another"}},
        {Join{"A", std::string(257, 'x')}},
        {Join{std::string(40000, 'x')}},
        {Join{.classroom = "A", .key = nullptr}},
        {Join{.classroom = "A", .signedConference = "abd"}},
        {R"({"type":"join","appId":"app","classroom":"A","conference":"abc","key":"!","signature":"AAAA"})"},
        {Join{"A"}, Join{"B"}},
        {Join{"A"}, R"({"type":"left","peer":1})"},
        {Join{"A"}, R"({"type":"offer","peer":1})"},
    };
    for (const auto& conversation : conversations) {
        CallService service("app");
        Client client;
        service.Opened(client);
        std::string text;
        for (const Step& step : conversation) {
            // A Join is turned into text only now, because the challenge it signs comes from
            // Opened on this very client.
            text = std::holds_alternative<Join>(step) ? std::get<Join>(step).Text(client) : std::get<std::string>(step);
            service.ReceivedText(client, text);
        }
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_TRUE(client.closed);
        // Earlier replies, such as joined, may precede the refusal, so the last one counts.
        EXPECT_THAT(client.inbox.back(), HasSubstr(R"("type":"refused")"));
        // The client is declared after the service and destroyed first, so the service is told
        // while it still exists.
        service.Closed(client);
    }
}

TEST(CallService, RefusesAMemberTooMany) {
    CallService service("app");
    // Sized once, so the clients keep their addresses while the service works with them.
    std::vector<Client> clients(CallService::kMostMembers + 1);
    for (Client& client : clients) {
        service.Opened(client);
        Say(service, client, {"A"});
    }
    // Exactly one closed, and that one the last, means the members already in were left alone.
    EXPECT_EQ(std::ranges::count_if(clients, &Client::closed), 1);
    EXPECT_TRUE(clients.back().closed);
}

}  // namespace
}  // namespace orvale
