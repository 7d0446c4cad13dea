// Files and folders: game paths to native ones, folder listings in name order, and bounded text lines.
#include "platform/files.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace platform {
namespace {

// Does file and folder work on game paths, turning each into its native form before the system
// sees it. The free functions open, use and close what they need within one call, while TextFile
// keeps a single stream between calls. Its reads and writes pass through switchTo, which
// repositions the stream when the direction changes, and a failed write stays remembered until
// close so that a later flush still reports it. Folder listings are filtered by the wildcard
// matcher and then sorted, as the system returns entries in no fixed order.
unsigned char lowerAscii(unsigned char c) {
    // Only A to Z change, whatever the locale: 'A' (65) becomes 97, and bytes above 127 stay as
    // they are.
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

// "*" matches any run of bytes, "?" any one byte; letters compare without case. Greedy with one
// backtrack point, so the cost stays linear in practice and never recurses.
bool matchesPattern(std::string_view name, std::string_view pattern) {
    size_t n = 0, p = 0;
    // starP is the place of the latest "*" in the pattern, and starN is where the name continues
    // after the bytes that star has taken so far.
    size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        // The star is tested before the literal comparison, so a "*" in the name cannot use up the
        // pattern's star as an ordinary byte.
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || lowerAscii(static_cast<unsigned char>(pattern[p])) ==
                                             lowerAscii(static_cast<unsigned char>(name[n])))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            // On a mismatch the latest star takes one more byte and the pattern restarts behind
            // it. With "world_1.lvl" and "*.lvl" the star grows until starN is 7, where ".lvl"
            // fits.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up here, so only stars may be left over: "a" matches "a*" but not "a?".
    return p == pattern.size();
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to a regular file counts as one.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

std::string nativePath(std::string_view gamePath) {
    std::string path(gamePath);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool canRead(std::string_view gamePath) {
    const std::string path = nativePath(gamePath);
    if (!isRegularFile(path)) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

bool writeFileAtomically(std::string_view gamePath, std::string_view text) {
    const std::string target = nativePath(gamePath);
    // The temporary file sits in the target's own folder because rename cannot move a file across
    // file systems.
    const std::string part = target + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The calls stand left of "&& ok" so that they run even after an earlier failure; otherwise
    // the stream would stay open.
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok) ok = std::rename(part.c_str(), target.c_str()) == 0;
    if (!ok) std::remove(part.c_str());
    return ok;
}

bool readWholeFile(std::string_view gamePath, size_t maxBytes, std::string& text) {
    text.clear();
    std::FILE* file = std::fopen(nativePath(gamePath).c_str(), "rb");
    if (!file) return false;
    char buffer[1 << 16];
    bool ok = true;
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        // Checked before appending, so the text never grows past maxBytes. A file of exactly
        // maxBytes is accepted.
        if (text.size() + n > maxBytes) {
            ok = false;
            break;
        }
        text.append(buffer, n);
    }
    // fread returns 0 both at the end of the file and on an error; ferror tells the two apart.
    ok = ok && !std::ferror(file);
    std::fclose(file);
    if (!ok) text.clear();
    return ok;
}

std::vector<DirEntry> listDirectory(std::string_view gamePath, std::string_view pattern) {
    std::vector<DirEntry> entries;
    const std::string folder = gamePath.empty() ? std::string(".") : nativePath(gamePath);
    DIR* dir = opendir(folder.c_str());
    if (!dir) return entries;
    while (const dirent* entry = readdir(dir)) {
        std::string_view name(entry->d_name);
        if (!matchesPattern(name, pattern)) continue;
        bool directory = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            // The folder's file system does not say, or it is a link: ask about what it points to.
            struct stat info {};
            std::string full = folder;
            full += '/';
            full.append(name);
            // A link whose target is gone fails the stat and is listed as a non-folder.
            directory = stat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        }
        // The name is copied because d_name may be overwritten by the next readdir.
        entries.push_back({std::string(name), directory});
    }
    closedir(dir);
    // std::string compares as unsigned bytes, so this is byte order on every machine.
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return entries;
}

bool TextFile::open(std::string_view gamePath, Mode mode) {
    // Also clears the failure flag and the last access, so nothing carries over from an earlier
    // file.
    close();
    const std::string path = nativePath(gamePath);
    const char* how = mode == Mode::Read ? "rb" : mode == Mode::Write ? "wb" : "r+b";
    file_ = std::fopen(path.c_str(), how);
    if (!file_) return false;
    // Opening a folder for reading succeeds on this system; a folder is not a text file.
    struct stat info {};
    if (fstat(fileno(file_), &info) != 0 || S_ISDIR(info.st_mode)) {
        close();
        return false;
    }
    return true;
}

void TextFile::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    failed_ = false;
    last_ = LastAccess::None;
}

void TextFile::switchTo(LastAccess access) {
    // Moving by zero bytes keeps the position but meets the C rule for changing direction.
    if (last_ != LastAccess::None && last_ != access) std::fseek(file_, 0, SEEK_CUR);
    last_ = access;
}

bool TextFile::readLine(std::string& line) {
    line.clear();
    if (!file_) return false;
    switchTo(LastAccess::Read);
    bool readAny = false;
    for (;;) {
        const int c = std::getc(file_);
        // A last line without a line end still counts: "a\nb" gives "a", "b", then false.
        if (c == EOF) return readAny;
        readAny = true;
        if (c == '\n' || c == '\0') return true;
        if (c == '\r') {
            const int next = std::getc(file_);
            // Only an LF belongs to the CR. Another byte starts the next line and is put back, so
            // "a\rb" reads as "a" and "b".
            if (next != '\n' && next != EOF) std::ungetc(next, file_);
            return true;
        }
        // Bytes past the longest line are read and dropped, so memory stays bounded.
        if (line.size() < maxLine) line.push_back(static_cast<char>(c));
    }
}

bool TextFile::atEnd() {
    if (!file_) return true;
    switchTo(LastAccess::Read);
    // Peeks by reading one byte and putting it back, so the next readLine still gets it.
    const int c = std::getc(file_);
    if (c == EOF) return true;
    std::ungetc(c, file_);
    return false;
}

bool TextFile::write(std::string_view text) {
    if (!file_) return false;
    switchTo(LastAccess::Write);
    if (text.empty()) return true;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
        failed_ = true;
        return false;
    }
    return true;
}

bool TextFile::flush() {
    if (!file_) return false;
    if (std::fflush(file_) != 0) failed_ = true;
    // failed_ is sticky: a flush that succeeds after a failed write still returns false.
    return !failed_ && !std::ferror(file_);
}

long TextFile::position() {
    return file_ ? std::ftell(file_) : -1;
}

bool TextFile::seek(long offset) {
    if (!file_ || offset < 0) return false;
    // The fseek below is itself a repositioning, so either a read or a write may follow without
    // another one.
    last_ = LastAccess::None;
    return std::fseek(file_, offset, SEEK_SET) == 0;
}

} // namespace platform
