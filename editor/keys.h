// The keys the editor reads beyond those the platform names.
#pragma once

#include "platform/platform.h"

namespace editor::key {

using namespace platform::key;
/// Left Control, set-1 scan code 29.
inline constexpr int LeftControl = 29;

} // namespace editor::key
