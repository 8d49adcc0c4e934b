#pragma once

#include "tools/cloud/gateway/context.h"

// Accounts, play limits, courses and answers. docs/cloud-contract.md has the forms.
namespace orvale::cloud {

Reply SelectAccount(const Context& context, const Fields& form);
Reply DailyLimit(const Context& context, const Fields& form);
Reply MonthlyLimit(const Context& context, const Fields& form);

Reply ExchangeNextContents(const Context& context, const Fields& form);
Reply UpdateNextContents(const Context& context, const Fields& form);
Reply ContentsProgress(const Context& context, const Fields& form);
Reply RefreshDestination(const Context& context, const Fields& form);

Reply StoreAnswer(const Context& context, const Fields& form);
Reply CommandFlags(const Context& context, const Fields& form);

}  // namespace orvale::cloud
