// Files and folders, with paths in the game's own "\" form mapped to this system's "/".
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Maps a path written in the game's form (levels\world_1.lvl) to this system's (levels/world_1.lvl).
std::string nativePath(std::string_view gamePath);

/// Whether a file (not a folder) of that path can be opened for reading.
bool canRead(std::string_view gamePath);

/// Writes a whole file through a temporary file beside it that is renamed into place, so a crash or a
/// failed write never leaves a truncated file behind. False (the old file untouched) on any failure.
bool writeFileAtomically(std::string_view gamePath, std::string_view text);

/// Reads a whole file of at most `maxBytes`; false (and `text` empty) when it cannot be read or is larger.
bool readWholeFile(std::string_view gamePath, size_t maxBytes, std::string& text);

/// One folder entry.
struct DirEntry {
    std::string name;
    bool directory = false;
};

/// The entries of a folder whose names match a pattern of "*" and "?" (case-insensitive, as on the
/// game's home system), in byte order of their names; "." and ".." are listed like any folder.
/// A missing folder gives an empty list.
std::vector<DirEntry> listDirectory(std::string_view gamePath, std::string_view pattern = "*");

/// A text file opened within one operation; closed when it goes out of scope.
class TextFile {
  public:
    enum class Mode {
        Read,      // an existing file
        Write,     // created or truncated
        ReadWrite, // an existing file, read and written in place
    };
    /// The longest line `readLine` hands out; the rest of a longer line is skipped.
    static constexpr size_t maxLine = 1 << 16;

    TextFile() = default;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    ~TextFile() { close(); }

    bool open(std::string_view gamePath, Mode mode);
    void close();
    bool isOpen() const { return file_ != nullptr; }
    /// Reads one line without its end: a line ends at CR, LF, CR LF, NUL or the end of the file.
    /// False when the end of the file was reached before any character of a line.
    bool readLine(std::string& line);
    /// True once nothing is left to read.
    bool atEnd();
    /// Writes text as it is (no line end added); false when the write failed.
    bool write(std::string_view text);
    /// Flushes and reports whether every write so far reached the file.
    bool flush();
    long position();
    bool seek(long offset);

  private:
    // C streams need a seek or flush between reading and writing; this remembers which came last.
    enum class LastAccess { None, Read, Write };
    void switchTo(LastAccess access);

    std::FILE* file_ = nullptr;
    bool failed_ = false;
    LastAccess last_ = LastAccess::None;
};

} // namespace platform
