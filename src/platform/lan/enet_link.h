#pragma once

#include <memory>

#include "platform/lan/lan_admission.h"
#include "platform/lan/lan_link.h"
#include "platform/rooms/flow_limits.h"
#include "runtime/core/result.h"

namespace orvale {

class AccountKey;

// An ENet host on a thread of its own. Its close gives what was sent a moment, at most, to be acknowledged. A
// connection counts as made once both ends have proven the classroom key (see LanHandshake); until then nothing else
// passes, and one that fails, or takes too long, is dropped: a host writes a line in the log, summed up per address and
// reason since a stranger can repeat it at will, and a trainee reports it as a refusal. A host admits connections as
// LanAdmission says.
class EnetLink : public LanLink {
public:
    // Connections are numbered from `firstId` on. A client that goes beyond the budget is dropped.
    static Result<std::unique_ptr<EnetLink>> Listen(MainQueue queue, const AccountKey& key, std::string_view address,
                                                    std::uint16_t port, int firstId, const LanAdmission& admission = {},
                                                    const SendBudget& budget = {});
    static Result<std::unique_ptr<EnetLink>> Connect(MainQueue queue, const AccountKey& key, std::string_view address,
                                                     std::uint16_t port, int id);

    virtual std::uint16_t Port() const = 0;

protected:
    using LanLink::LanLink;
};

}  // namespace orvale
