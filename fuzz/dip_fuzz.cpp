// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the DIP reader, and through the signatures to the recognition of every format.
#include "containercheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kestro::CheckContainer(data, size, "disk.dip");
    return 0;
}
