// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windowframe.h"

#include <algorithm>

namespace kestro {

WindowRect ClientOfFrame(const WindowRect& frame, const FrameMargins& margins)
{
    // With margins of 5 left and right, a frame 100 wide gives 90; one 8 wide gives 0, not -2.
    return {frame.left + margins.left, frame.top + margins.top,
            std::max(0.0, frame.width - margins.left - margins.right),
            std::max(0.0, frame.height - margins.top - margins.bottom)};
}

WindowRect FrameOfClient(const WindowRect& client, const FrameMargins& margins)
{
    return {client.left - margins.left, client.top - margins.top, client.width + margins.left + margins.right,
            client.height + margins.top + margins.bottom};
}

} // namespace kestro
