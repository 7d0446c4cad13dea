// A scratch folder the test works in: created empty, made the working folder, removed afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

/// Makes a fresh temporary folder the working folder for the life of the object.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// Writes a file (relative to the folder) with exactly these bytes.
    void write(const std::string& name, const std::string& bytes) const;
    /// The bytes of a file, or "<missing>" when it does not exist.
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

} // namespace testing_support
