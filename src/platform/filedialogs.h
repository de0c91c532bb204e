// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kestro {

// The platform's open and save file dialogs and its folder chooser. Each returns the chosen full path, or an empty text
// when cancelled.
class FileDialogService {
public:
    struct Request {
        QString title;
        QString filterDescription; // "Data file (*.dat)"
        QString filterPattern;     // "*.dat"
        QString defaultSuffix;     // appended to a typed name without one
        QString initialName;       // what the file-name box starts with
    };

    virtual ~FileDialogService() = default;
    // The path must exist.
    virtual QString openFileName(const Request& request) = 0;
    // Asks before replacing an existing file.
    virtual QString saveFileName(const Request& request) = 0;
    // A folder that exists, starting in `initialName`; the filter fields are not used.
    virtual QString folderName(const Request& request) = 0;
};

} // namespace kestro
