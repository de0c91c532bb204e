// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the DIM reader, which knows its files by the header's text at 0xAB.
#include "containercheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kestro::CheckContainer(data, size, "disk.dim");
    return 0;
}
