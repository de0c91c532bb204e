// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/paper.h"
#include "platform/printer.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace kestro {

using CupsOptions = QList<std::pair<QByteArray, QByteArray>>;

// Hands a finished PDF file to a CUPS queue over a connection of its own, so that a print server that stops
// answering holds nothing up: `keepWaiting` is asked about once a second while it waits, and false stops the
// hand-over (a job created but not whole is left unfinished, which the server throws away). The queue's state is
// read first, because CUPS tells a job refused by a queue that does not accept jobs only to its caller.
SpoolOutcome SpoolToCupsQueue(const QString& queue, const QString& file, const QString& title,
                              const CupsOptions& options, const std::function<bool()>& keepWaiting);

// The papers of a CUPS queue (the user's default one for an empty name) as its description (PPD) lists them, with
// their imageable areas, in the points it gives; nothing when the queue has no description, or when `keepWaiting`,
// asked about ten times a second while the scheduler does not answer, gives up. `answered` tells whether the
// scheduler answered in time.
std::optional<PrinterPapers> ReadQueuePapers(const QString& queue, const std::function<bool()>& keepWaiting,
                                             bool& answered);

} // namespace kestro
