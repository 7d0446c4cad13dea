// Loading the image sets: the named image table, custom images, and the colour words.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/images.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/bmp_files.h"
#include "tests/support/scratch_folder.h"

namespace {

using render::namedImage;

// A headless screen in an empty scratch folder: no bmps at all unless a test writes some.
class ImageLoading : public ::testing::Test {
  protected:
    // A fatal failure in here keeps the test body from running, so no test loads images without an
    // open screen.
    void SetUp() override {
        ASSERT_TRUE(platform.initSprites());
        ASSERT_TRUE(platform.openScreen({320, 240, true, "test"}));
    }
    // Call this before loadAllImages, which picks up the files present when it runs. The ASSERT
    // inside leaves only this helper, and the calling test carries on.
    void writeCustom(const std::string& file, int width, int height) {
        std::filesystem::create_directories("bmps/custom");
        ASSERT_TRUE(testing_support::writeBmp("bmps/custom/" + file, width, height, [](int, int) {
            return platform::Colour{90, 60, 30};
        }));
    }

    // Declared first, so the folder exists before the platform and the images are built and goes
    // away after them.
    testing_support::ScratchFolder folder;
    platform::HeadlessPlatform platform;
    render::Images images;
};

TEST_F(ImageLoading, TheTableFindsNamesWithTheirAlphasAndNeverAnEmptyName) {
    render::loadAllImages(platform, images, 320, 240);
    struct Case {
        const char* word;
        int image, alpha; // image -1: not found
    };
    // "box" is found and "Box" is not, so the lookup is case-sensitive.
    for (const Case& c :
         {Case{"latern", 19, 100}, Case{"aquarium", 13, 50}, Case{"box", 1, 255}, Case{"firecave", 46, 255},
          Case{"player", -1, 0}, Case{"", -1, 0}, Case{"Box", -1, 0}}) {
        const auto found = namedImage(images, c.word);
        // An expected miss ends here, before the checks below read through the empty result.
        if (c.image < 0) {
            EXPECT_FALSE(found) << c.word;
            continue;
        }
        ASSERT_TRUE(found) << c.word;
        EXPECT_EQ(found->image, c.image) << c.word;
        EXPECT_EQ(found->alpha, c.alpha) << c.word;
    }
    EXPECT_EQ(images.guiWidth, 320);
    EXPECT_EQ(images.guiHeight, 240);
    // Missing files leave empty slots; the blank button image is made without a file.
    EXPECT_EQ(platform.imageWidth(1), 0);
    EXPECT_EQ(platform.imageWidth(render::blankButtonImage), 1);
}

TEST_F(ImageLoading, CustomImagesTakeSlotsFromTheirBaseAndAreShadowedByBuiltInNames) {
    writeCustom("box.bmp", 30, 20);
    writeCustom("crate.bmp", 41, 16);
    render::loadAllImages(platform, images, 320, 240);

    const auto crate = namedImage(images, "crate");
    ASSERT_TRUE(crate);
    // Custom slots count up from 200: box.bmp takes 200 and crate.bmp 201.
    EXPECT_EQ(crate->image, 201); // listed after box.bmp
    EXPECT_EQ(crate->alpha, 255);
    EXPECT_EQ(platform.imageWidth(200), 30);
    // The custom box.bmp is loaded into slot 200 all the same, but its name still leads to the
    // built-in image 1.
    EXPECT_EQ(namedImage(images, "box")->image, 1);

    ASSERT_EQ(images.customSizes.size(), 2u);
    const render::CustomImageSize& size = images.customSizes.back();
    // Half sizes are whole numbers rounded down: 41 / 2 gives 20, and 16 / 2 gives 8.
    EXPECT_EQ(size.halfWidth, 20);
    EXPECT_EQ(size.halfHeight, 8);
    EXPECT_EQ(size.named->name, "crate");
}

TEST(ColourImage, WordsPickTheirSwatchAndRandomPicksAnyOfThem) {
    core::Random random;
    random.seed(3);
    EXPECT_EQ(render::colourImage(random, "red"), 28);
    EXPECT_EQ(render::colourImage(random, "orange"), 39);
    EXPECT_EQ(render::colourImage(random, "gray"), 42);
    // Matching is case-sensitive, and a word that matches no colour, the empty one included, falls
    // back to image 33.
    EXPECT_EQ(render::colourImage(random, "Red"), 33);
    EXPECT_EQ(render::colourImage(random, ""), 33);
    // One flag for each image from 28 to 42. The two range ASSERTs below keep the index image - 28
    // within 0 to 14.
    bool seen[15] = {};
    for (int i = 0; i < 2000; ++i) {
        const int image = render::colourImage(random, "random");
        ASSERT_GE(image, 28);
        ASSERT_LE(image, 42);
        seen[image - 28] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
}

} // namespace
