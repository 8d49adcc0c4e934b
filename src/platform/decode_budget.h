#pragma once

#include <cstdint>
#include <memory>

#include "runtime/core/result.h"

namespace orvale {

// How much memory the decoded content may take between them: the pixels of pictures, the samples of sounds, and while
// they are decoded, the decoders' own large buffers and the bytes of the files. A load takes its share before that
// memory is allocated and gives it back when its last owner lets go. A copy is a handle on the same budget, usable from
// any thread.
class DecodeBudget {
public:
    static constexpr std::uint64_t kDefaultBytes = std::uint64_t{1536} << 20;

    // A share of the budget, given back when it is destroyed.
    class Share {
    public:
        Share() = default;
        Share(Share&& other) noexcept;
        Share& operator=(Share&& other) noexcept;
        ~Share();

        std::uint64_t Bytes() const { return bytes; }
        // Gives back what the share holds beyond `kept`, once that memory has been let go.
        void ShrinkTo(std::uint64_t kept);

    private:
        friend class DecodeBudget;
        struct Account;
        Share(std::shared_ptr<Account> account, std::uint64_t bytes) : account(std::move(account)), bytes(bytes) {}
        void GiveBack();

        std::shared_ptr<Account> account;
        std::uint64_t bytes = 0;
    };

    explicit DecodeBudget(std::uint64_t limit = kDefaultBytes);

    // Fails, taking nothing, when the share would take the decoded content past the limit.
    Result<Share> Reserve(std::uint64_t bytes) const;
    std::uint64_t Limit() const;
    std::uint64_t Taken() const;

private:
    std::shared_ptr<Share::Account> account;
};

}  // namespace orvale
