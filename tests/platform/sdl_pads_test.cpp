// Pads on the real SDL backend, driven by SDL's virtual game controllers: pads plugged in and pulled out
// while running are picked up and dropped, the first is player 1's, a third waits for a free place.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_platform.h"

#include <cstdlib>
#include <string>

// Starting SDL's video and joystick layers keeps a few blocks for the life of the process.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

namespace pad = platform::pad;
using platform::PadInput;

// A virtual game controller with SDL's standard buttons and axes; its device index.
int plugVirtualPad() {
    return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                     SDL_CONTROLLER_BUTTON_MAX, 0);
}

// The open joystick of the virtual pad that was plugged in as the given device index.
SDL_Joystick* joystickOf(SDL_JoystickID instance) {
    return SDL_JoystickFromInstanceID(instance);
}

// Unplugs the virtual pad with this instance id.
void unplug(SDL_JoystickID instance) {
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        if (SDL_JoystickGetDeviceInstanceID(index) == instance) SDL_JoystickDetachVirtual(index);
}

TEST(SdlPads, PadsArePickedUpAndDroppedWhileRunning) {
    // No window is needed for pads; SDL's dummy video driver stands in for a display.
    const char* previousDriver = std::getenv("SDL_VIDEODRIVER");
    const std::string restore = previousDriver ? previousDriver : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (__lsan_disable) __lsan_disable();
    {
        platform::SdlPlatform p;
        ASSERT_TRUE(p.initSprites()) << SDL_GetError();
        p.sampleInput();
        EXPECT_FALSE(p.pad(0).connected);
        EXPECT_FALSE(p.pad(1).connected);

        const int first = plugVirtualPad();
        ASSERT_GE(first, 0) << SDL_GetError();
        const SDL_JoystickID firstId = SDL_JoystickGetDeviceInstanceID(first);
        p.sampleInput();
        EXPECT_TRUE(p.pad(0).connected);
        EXPECT_FALSE(p.pad(0).name.empty());
        EXPECT_FALSE(p.pad(1).connected);

        const int second = plugVirtualPad();
        ASSERT_GE(second, 0) << SDL_GetError();
        const SDL_JoystickID secondId = SDL_JoystickGetDeviceInstanceID(second);
        const int third = plugVirtualPad();
        ASSERT_GE(third, 0) << SDL_GetError();
        const SDL_JoystickID thirdId = SDL_JoystickGetDeviceInstanceID(third);
        p.sampleInput();
        ASSERT_TRUE(p.pad(1).connected);
        ASSERT_NE(joystickOf(secondId), nullptr);

        // Player 2's pad: A and the stick pushed left; player 1's stays idle.
        SDL_JoystickSetVirtualButton(joystickOf(secondId), SDL_CONTROLLER_BUTTON_A, 1);
        SDL_JoystickSetVirtualAxis(joystickOf(secondId), SDL_CONTROLLER_AXIS_LEFTX, -32768);
        p.sampleInput();
        const PadInput a{PadInput::Button, pad::A}, stickLeft{PadInput::AxisNegative, pad::LeftX};
        EXPECT_TRUE(p.padHeld(1, a));
        EXPECT_TRUE(p.padHeld(1, stickLeft));
        EXPECT_FALSE(p.padHeld(0, a));
        SDL_JoystickSetVirtualButton(joystickOf(secondId), SDL_CONTROLLER_BUTTON_A, 0);
        p.sampleInput();
        EXPECT_TRUE(p.padReleased(1, a));

        // Player 1's pad is pulled out: the waiting third pad takes its place, player 2 keeps theirs.
        unplug(firstId);
        p.sampleInput();
        ASSERT_TRUE(p.pad(0).connected);
        ASSERT_NE(joystickOf(thirdId), nullptr);
        SDL_JoystickSetVirtualButton(joystickOf(thirdId), SDL_CONTROLLER_BUTTON_X, 1);
        p.sampleInput();
        EXPECT_TRUE(p.padHeld(0, {PadInput::Button, pad::X}));
        EXPECT_TRUE(p.padHeld(1, stickLeft));

        // Every pad pulled out: nothing is connected or held, the stick reads as let go.
        unplug(secondId);
        unplug(thirdId);
        p.sampleInput();
        EXPECT_FALSE(p.pad(0).connected);
        EXPECT_FALSE(p.pad(1).connected);
        EXPECT_TRUE(p.padReleased(1, stickLeft));
        p.shutdown();
    }
    if (__lsan_enable) __lsan_enable();
    if (previousDriver)
        setenv("SDL_VIDEODRIVER", restore.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

} // namespace
