// SPDX-License-Identifier: GPL-3.0-or-later
// Saves two label files over one target, in turn, until it is killed. Usage: saveloop TARGET FIRST SECOND.
// It says "saving" once the first save is under way, so that the killer knows the loop runs, and ends with the
// message of the first save that fails.
#include "document/labelfile.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 4)
        return 2;
    kestro::LabelDocument documents[2];
    for (int i = 0; i < 2; ++i)
        if (kestro::ReadLabelFile(QString::fromLocal8Bit(argv[2 + i]), documents[i]).outcome !=
            kestro::LabelFileRead::Success)
            return 1;
    const QString target = QString::fromLocal8Bit(argv[1]);
    std::puts("saving");
    std::fflush(stdout);
    for (int i = 0;; i ^= 1) {
        if (const kestro::LabelFileWriteResult written = kestro::WriteLabelFile(target, documents[i]); !written.saved) {
            std::fputs(written.message.toLocal8Bit().constData(), stderr);
            return 1;
        }
    }
}
