// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cupsqueue.h"

#include <QDeadlineTimer>
#include <QFile>

#include <cups/cups.h>

#include <memory>

namespace kestro {

namespace {

constexpr int kConnectSliceMs = 1000;
constexpr double kAnswerSliceSeconds = 1.0;
constexpr qint64 kChunkBytes = 64 * 1024;
constexpr int kCancelMs = 2000;

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};

// Libcups calls this when a wait on the socket runs out: 1 waits one more slice, 0 gives the
// request up. The pointer must be the std::function that Connect registered.
int KeepWaiting(http_t*, void* keepWaiting)
{
    return (*static_cast<const std::function<bool()>*>(keepWaiting))() ? 1 : 0;
}

// The scheduler the user's CUPS settings name (CUPS_SERVER, client.conf), tried in short slices while keepWaiting.
Connection Connect(const std::function<bool()>& keepWaiting)
{
    while (keepWaiting()) {
        if (http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                        kConnectSliceMs, nullptr)) {
            // The connection keeps only the address of keepWaiting, so the function must outlive
            // the connection.
            httpSetTimeout(http, kAnswerSliceSeconds, KeepWaiting, const_cast<std::function<bool()>*>(&keepWaiting));
            return Connection(http);
        }
    }
    return nullptr;
}

struct QueueState {
    bool accepting = false;
    bool stopped = false;
};

// Fills `state` and returns true only for a successful answer. An attribute the answer lacks
// leaves its flag false, so a queue that does not say it accepts jobs counts as not accepting.
bool ReadQueueState(http_t* http, const QByteArray& queue, QueueState& state)
{
    char uri[HTTP_MAX_URI];
    // The URI only names the queue within the request; the scheduler that is asked is the one
    // `http` is connected to.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const kWanted[] = {"printer-is-accepting-jobs", "printer-state"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kWanted);
    // cupsDoRequest frees the request, so only the response needs an owner.
    const std::unique_ptr<ipp_t, IppDelete> response(cupsDoRequest(http, request, "/"));
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return false;
    ipp_attribute_t* accepting = ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    ipp_attribute_t* printerState = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
    state.accepting = accepting && ippGetBoolean(accepting, 0);
    state.stopped = printerState && ippGetInteger(printerState, 0) == IPP_PSTATE_STOPPED;
    return true;
}

} // namespace

SpoolOutcome SpoolToCupsQueue(const QString& queue, const QString& file, const QString& title,
                              const CupsOptions& options, const std::function<bool()>& keepWaiting)
{
    // Sorts a failed step by asking keepWaiting once more: still true means the server turned the
    // job down, false means the wait was given up.
    const auto failed = [&] { return keepWaiting() ? SpoolOutcome::Refused : SpoolOutcome::Stopped; };
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return SpoolOutcome::Refused;
    const Connection http = Connect(keepWaiting);
    if (!http)
        return SpoolOutcome::Stopped;
    const QByteArray name = queue.toUtf8();
    QueueState state;
    if (!ReadQueueState(http.get(), name, state) || !state.accepting)
        return failed();

    cups_option_t* cupsOptions = nullptr;
    int optionCount = 0;
    // Each call may move the array and returns the new count, so both are carried through the loop
    // and freed together once the job is created.
    for (const auto& [option, value] : options)
        optionCount = cupsAddOption(option.constData(), value.constData(), optionCount, &cupsOptions);
    const QByteArray jobTitle = title.toUtf8();
    const int job = cupsCreateJob(http.get(), name.constData(), jobTitle.constData(), optionCount, cupsOptions);
    cupsFreeOptions(optionCount, cupsOptions);
    if (job == 0)
        return failed();

    if (cupsStartDocument(http.get(), name.constData(), job, jobTitle.constData(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE)
        return failed();
    // A job given up before its document is whole has nothing to print; it is cancelled where the server still
    // answers, so that it does not wait in the queue for the rest.
    const auto abandon = [&] {
        // keepWaiting has just returned false, and Connect would give up at once with it, so the
        // cancelling gets a deadline of its own. It also needs a new connection, because the first
        // one is in the middle of a document.
        const QDeadlineTimer brief(kCancelMs);
        const std::function<bool()> shortly = [&] { return !brief.hasExpired(); };
        if (const Connection again = Connect(shortly))
            cupsCancelJob2(again.get(), name.constData(), job, 0);
        return SpoolOutcome::Stopped;
    };
    while (!pdf.atEnd()) {
        if (!keepWaiting())
            return abandon();
        // A file of 150,000 bytes goes out as 65,536, 65,536 and 18,928 bytes, with keepWaiting
        // asked before each piece.
        const QByteArray chunk = pdf.read(kChunkBytes);
        if (chunk.isEmpty() ||
            cupsWriteRequestData(http.get(), chunk.constData(), size_t(chunk.size())) != HTTP_STATUS_CONTINUE)
            return failed();
    }
    if (cupsFinishDocument(http.get(), name.constData()) > IPP_STATUS_OK_CONFLICTING)
        return failed();
    // `stopped` was read before the job was created: a queue that accepts jobs while its printer
    // is stopped holds the job.
    return state.stopped ? SpoolOutcome::Waiting : SpoolOutcome::Spooled;
}

} // namespace kestro
