/*
 * Creates a uniquely named directory on construction and deletes its whole tree on destruction.
 */
#include "harness/TemporaryDirectory.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace harness {

TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nibbolt-test-XXXXXX").string();
    // mkdtemp overwrites the trailing Xs in place, so pattern holds the real name only afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "cannot create a temporary directory");
    _path = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // A failed removal is ignored rather than thrown from the destructor.
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace harness
