// Scratch folders for tests that read and write the game's files.
#include "tests/support/scratch_folder.h"

#include <fstream>
#include <random>
#include <sstream>

namespace testing_support {

// Gives a test its own randomly named folder under the system's temporary one and makes it the
// working folder until destruction. The working folder belongs to the whole process, so
// overlapping instances must be destroyed in reverse order.
ScratchFolder::ScratchFolder() {
    previous_ = std::filesystem::current_path();
    std::random_device device;
    path_ = std::filesystem::temp_directory_path() / ("softbound-test-" + std::to_string(device()));
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // Leaves the folder before deleting it, since some systems refuse to remove a working folder.
    // The error_code overloads report failures without throwing out of the destructor.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

std::string ScratchFolder::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool ScratchFolder::exists(const std::string& name) const {
    return std::filesystem::exists(path_ / name);
}

} // namespace testing_support
