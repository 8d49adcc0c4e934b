#include "room_server/address_book.h"

#include <gtest/gtest.h>

namespace orvale {
namespace {

using namespace std::chrono_literals;
using Clock = AddressBook::Clock;

const std::string kAddress = "192.0.2.1";

// Small budgets, in round figures: the address's 1000 bytes a second, and each client's 100.
ServiceLimits SmallLimits() {
    ServiceLimits limits;
    limits.connections = 100;
    limits.waitingPerAddress = 2;
    limits.addressBudget = {.bytesPerSecond = 1000, .burstBytes = 2000, .messagesPerSecond = 10, .burstMessages = 20};
    return limits;
}

constexpr SendBudget kClientBudget{
    .bytesPerSecond = 100, .burstBytes = 1000, .messagesPerSecond = 100, .burstMessages = 1000};

TEST(AddressBook, ChargesTheAddressAsAWholeAndAsksForTheDebtToBeWaitedOff) {
    AddressBook book(SmallLimits(), kClientBudget);
    const Clock::time_point start = Clock::now();
    ASSERT_EQ(book.Admit(kAddress, start), std::nullopt);
    ASSERT_EQ(book.Admit(kAddress, start), std::nullopt);

    EXPECT_EQ(book.Charge(kAddress, 1500, start), 0s);
    // The second connection shares the first one's bucket: 1000 bytes of debt take a second.
    EXPECT_EQ(std::chrono::round<std::chrono::milliseconds>(book.Charge(kAddress, 1500, start)), 1000ms);
    // Half of it is repaid after half a second; the debt is only in bytes, never in messages here.
    EXPECT_EQ(std::chrono::round<std::chrono::milliseconds>(book.Charge(kAddress, 0, start + 500ms)), 500ms);
    EXPECT_EQ(book.Charge(kAddress, 0, start + 1s), 0s);
    // Another address owes nothing.
    ASSERT_EQ(book.Admit("192.0.2.2", start + 1s), std::nullopt);
    EXPECT_EQ(book.Charge("192.0.2.2", 2000, start + 1s), 0s);

    // Many small messages run a debt of messages: 30 against a burst of 20, at 10 a second.
    ASSERT_EQ(book.Admit("192.0.2.3", start), std::nullopt);
    Clock::duration wait{};
    for (int message = 0; message < 30; ++message) wait = book.Charge("192.0.2.3", 1, start);
    EXPECT_EQ(std::chrono::round<std::chrono::milliseconds>(wait), 1000ms);
}

TEST(AddressBook, ANewConnectionTakesOverTheFullestOfWhatTheAddressLeftUnlessItIsFullAgain) {
    AddressBook book(SmallLimits(), kClientBudget);
    const Clock::time_point start = Clock::now();
    SendAllowance low = book.TakeAllowance(kAddress, start);
    SendAllowance half = book.TakeAllowance(kAddress, start);
    ASSERT_EQ(low.Spend(900, start), std::nullopt);
    ASSERT_EQ(half.Spend(500, start), std::nullopt);
    book.ReturnAllowance(kAddress, low, start);
    book.ReturnAllowance(kAddress, half, start);
    // One that is full already is not kept.
    book.ReturnAllowance(kAddress, SendAllowance(kClientBudget, start), start);

    // The half full one first, then the nearly empty one, then a fresh one.
    SendAllowance first = book.TakeAllowance(kAddress, start);
    EXPECT_EQ(first.Spend(400, start), std::nullopt);
    EXPECT_NE(first.Spend(200, start), std::nullopt);
    SendAllowance second = book.TakeAllowance(kAddress, start);
    EXPECT_NE(second.Spend(400, start), std::nullopt);
    SendAllowance third = book.TakeAllowance(kAddress, start);
    EXPECT_EQ(third.Spend(1000, start), std::nullopt);

    // What is left refills only at its rate, however often the address reconnects.
    book.ReturnAllowance(kAddress, third, start);
    SendAllowance later = book.TakeAllowance(kAddress, start + 5s);
    EXPECT_NE(later.Spend(600, start + 5s), std::nullopt);
}

TEST(AddressBook, AConnectionThatWaitsAgainCountsAgainstTheIdleCap) {
    AddressBook book(SmallLimits(), kClientBudget);
    const Clock::time_point start = Clock::now();
    ASSERT_EQ(book.Admit(kAddress, start), std::nullopt);
    EXPECT_EQ(book.SetWaiting(kAddress, false), std::nullopt);
    ASSERT_EQ(book.Admit(kAddress, start), std::nullopt);
    ASSERT_EQ(book.Admit(kAddress, start), std::nullopt);
    EXPECT_EQ(book.Admit(kAddress, start), "the address holds all the idle connections it may");
    // The one in a room leaves it: that is one waiting connection too many.
    EXPECT_EQ(book.SetWaiting(kAddress, true), "the address holds all the idle connections it may");
    book.Release(kAddress, true);
    EXPECT_EQ(book.SetWaiting(kAddress, false), std::nullopt);
    EXPECT_EQ(book.SetWaiting(kAddress, true), std::nullopt);
}

}  // namespace
}  // namespace orvale
