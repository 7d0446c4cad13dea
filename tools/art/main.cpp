// The art generator: draws every picture the game loads into a bmps folder, or a contact sheet of them.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/art/bmp_file.h"
#include "tools/art/catalogue.h"
#include "tools/art/contact_sheet.h"
#include "tools/art/lettering.h"

namespace {

// Returns 2 for main to pass on as the exit status, which keeps a wrong command line apart from
// the 1 of a failed run.
int usage() {
    std::fprintf(stderr, "usage: art_generator <bmps folder>\n"
                         "       art_generator --contact-sheet <png file> <bmps folder>\n");
    return 2;
}

// Stops at the first picture that cannot be written and returns 1; the pictures written before it
// stay in the folder. The count and time are printed only after a full run.
int generate(const std::string& folder, const art::Lettering& lettering) {
    const auto start = std::chrono::steady_clock::now();
    int written = 0;
    for (const art::Artwork& artwork : art::artworks()) {
        const art::Image image = artwork.paint(lettering);
        const std::string path = folder + "/" + artwork.path;
        if (!art::writeBmp(path, image)) {
            std::fprintf(stderr, "art_generator: cannot write %s\n", path.c_str());
            return 1;
        }
        ++written;
    }
    const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("art_generator: %d pictures in %s (%.2f s)\n", written, folder.c_str(), elapsed);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    art::Lettering lettering;
    // Comes before the arguments are looked at, so without a font even a wrong command line ends
    // with 1 instead of the usage text.
    if (!lettering.ready()) {
        std::fprintf(stderr, "art_generator: no font found (install fonts-comfortaa or fonts-dejavu-core)\n");
        return 1;
    }
    // A lone "--contact-sheet" is not taken as a folder name; it falls through to the usage text.
    if (argc == 2 && std::strcmp(argv[1], "--contact-sheet") != 0) return generate(argv[1], lettering);
    if (argc == 4 && std::strcmp(argv[1], "--contact-sheet") == 0) {
        if (art::writeContactSheet(argv[2], argv[3], lettering)) return 0;
        std::fprintf(stderr, "art_generator: contact sheet %s is incomplete or unwritable\n", argv[2]);
        return 1;
    }
    return usage();
}
