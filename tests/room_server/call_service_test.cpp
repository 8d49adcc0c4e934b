#include "room_server/call_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvale {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct Client : ClientConnection {
    void SendText(std::string_view text) override { inbox.emplace_back(text); }
    void SendBinary(SharedBytes, Delivery) override { ADD_FAILURE(); }
    void Close(std::string_view) override { closed = true; }
    std::vector<std::string> Take() { return std::exchange(inbox, {}); }

    std::vector<std::string> inbox;
    bool closed = false;
};

std::string JoinText(std::string_view classroom, std::string_view conference = "abc", std::string_view appId = "app") {
    return fmt::format(R"({{"type":"join","appId":"{}","classroom":"{}","conference":"{}"}})", appId, classroom,
                       conference);
}

TEST(CallService, RelaysWithinOneConferenceOfOneClassroomUnderTheSendersNumber) {
    CallService service("app");
    Client first, second, outsider;
    service.ReceivedText(first, JoinText("A"));
    service.ReceivedText(second, JoinText("A"));
    service.ReceivedText(outsider, JoinText("B"));
    EXPECT_THAT(first.Take(), ElementsAre(R"({"type":"joined","peer":1,"members":[]})"));
    EXPECT_THAT(second.Take(), ElementsAre(R"({"type":"joined","peer":2,"members":[{"peer":1,"sends":true}]})"));
    EXPECT_THAT(outsider.Take(), ElementsAre(R"({"type":"joined","peer":3,"members":[]})"));

    for (Client* sender : {&first, &second, &outsider}) {
        service.ReceivedText(*sender, R"({"type":"offer","peer":1,"sdp":"v=0"})");
    }
    EXPECT_THAT(first.Take(), ElementsAre(R"({"type":"offer","peer":2,"sdp":"v=0"})"));
    service.ReceivedText(second, R"({"type":"candidate","peer":1,"candidate":null})");
    EXPECT_THAT(first.Take(), ElementsAre(R"({"type":"candidate","peer":2,"candidate":""})"));
    EXPECT_FALSE(second.closed);

    service.Closed(first);
    service.ReceivedText(second, R"({"type":"candidate","peer":1,"candidate":""})");
    EXPECT_THAT(second.Take(), ElementsAre(R"({"type":"left","peer":1})"));
    EXPECT_THAT(first.inbox, IsEmpty());
    EXPECT_THAT(outsider.inbox, IsEmpty());
}

TEST(CallService, RefusesWhatIsMalformedOrOutOfTurn) {
    const std::vector<std::vector<std::string>> conversations = {
        {"not JSON"},
        {"[]"},
        {R"({"type":"join","appId":"app"})"},
        {R"({"type":"offer","peer":1,"sdp":""})"},
        {JoinText("A", "abc", "another")},
        {JoinText("A", std::string(257, 'x'))},
        {JoinText(std::string(40000, 'x'))},
        {JoinText("A"), JoinText("B")},
        {JoinText("A"), R"({"type":"left","peer":1})"},
        {JoinText("A"), R"({"type":"offer","peer":1})"},
    };
    for (const auto& conversation : conversations) {
        SCOPED_TRACE(conversation.back().substr(0, 80));
        CallService service("app");
        Client client;
        for (const std::string& text : conversation) service.ReceivedText(client, text);
        EXPECT_TRUE(client.closed);
        EXPECT_THAT(client.inbox.back(), HasSubstr(R"("type":"refused")"));
        service.Closed(client);
    }
}

TEST(CallService, RefusesAMemberTooMany) {
    CallService service("app");
    std::vector<Client> clients(CallService::kMostMembers + 1);
    for (Client& client : clients) service.ReceivedText(client, JoinText("A"));
    EXPECT_EQ(std::ranges::count_if(clients, &Client::closed), 1);
    EXPECT_TRUE(clients.back().closed);
}

}  // namespace
}  // namespace orvale
