// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the NFD readers: the first byte chooses the revision, whose signature goes before the rest.
#include "containercheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView signature =
        data[0] & 1 ? QByteArrayView("T98FDDIMAGE.R1\0", 15) : QByteArrayView("T98FDDIMAGE.R0\0", 15);
    kestro::CheckContainer(data + 1, size - 1, "disk.nfd", signature);
    return 0;
}
