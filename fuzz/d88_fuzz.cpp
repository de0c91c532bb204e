// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the D88 reader, every disk of a file holding several.
#include "containercheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kestro::CheckContainer(data, size, "disk.d88");
    return 0;
}
