// A scratch folder for fuzzers that feed their input through a file, removed when the process ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace testing_support {

/// The full path of a file in this process's scratch folder, made on first use. Full paths keep the
/// working folder where libFuzzer was started: its corpus folders and crash files are named relative to it.
inline std::string fuzzScratchFile(const char* name) {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "softbound-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return (folder / name).string();
}

/// Writes the fuzzer's input to a file, replacing what was there.
inline void writeFuzzInput(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace testing_support
