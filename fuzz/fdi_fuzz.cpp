// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the FDI reader.
#include "containercheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kestro::CheckContainer(data, size, "disk.fdi");
    return 0;
}
