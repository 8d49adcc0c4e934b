/*
 * Makes a uniquely named folder under the system's temporary directory and removes it on
 * destruction, ignoring errors because a destructor must not throw.
 */
#include "tests/support/temporary_folder.h"

#include <cstdlib>

#include "runtime/core/contract.h"

namespace orvale {

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "orvale-test-XXXXXX";
    ORVALE_ASSERT(mkdtemp(pattern.data()) != nullptr);
    path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace orvale
