// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/cupsqueue.h"

#include "base/units.h"

#include <QDeadlineTimer>
#include <QFile>

#include <cups/cups.h>
#include <cups/ppd.h>

#include <chrono>
#include <memory>
#include <thread>
#include <unistd.h>

namespace kestro {

namespace {

constexpr int kConnectSliceMs = 1000;
constexpr double kAnswerSliceSeconds = 1.0;
constexpr qint64 kChunkBytes = 64 * 1024;
constexpr int kCancelMs = 2000;
// Used both for connecting and, divided by 1000, as the answer timeout of 0.1 seconds when papers
// are read.
constexpr int kDescriptionSliceMs = 100;

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};

// The timeout callback of the connection: libcups calls it when no data came within the slice, and
// 0 makes the pending request fail instead of waiting on.
int KeepWaiting(http_t*, void* keepWaiting)
{
    return (*static_cast<const std::function<bool()>*>(keepWaiting))() ? 1 : 0;
}

// The scheduler the user's CUPS settings name (CUPS_SERVER, client.conf), tried in short slices while keepWaiting.
Connection Connect(const std::function<bool()>& keepWaiting, int connectSliceMs = kConnectSliceMs,
                   double answerSliceSeconds = kAnswerSliceSeconds)
{
    while (keepWaiting()) {
        // Started before the attempt so that connecting and sleeping share one slice: a refusal
        // after 5 ms of 1000 leaves 995 ms to sleep, and an attempt that used up the slice leaves
        // none.
        const QDeadlineTimer slice(connectSliceMs);
        if (http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                        connectSliceMs, nullptr)) {
            // Only the address is stored, so keepWaiting must live as long as the connection;
            // KeepWaiting casts it back to a const function.
            httpSetTimeout(http, answerSliceSeconds, KeepWaiting, const_cast<std::function<bool()>*>(&keepWaiting));
            return Connection(http);
        }
        // A scheduler that is not there refuses at once: tried again a slice later, not in a busy loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(slice.remainingTime()));
    }
    return nullptr;
}

struct QueueState {
    bool accepting = false;
    bool stopped = false;
};

// False means the queue's state could not be learned, and `state` is then untouched. After a
// successful answer a missing attribute counts as false.
bool ReadQueueState(http_t* http, const QByteArray& queue, QueueState& state)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const kWanted[] = {"printer-is-accepting-jobs", "printer-state"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kWanted);
    const std::unique_ptr<ipp_t, IppDelete> response(cupsDoRequest(http, request, "/"));
    // The successful IPP statuses are the lowest values, ending with this one; anything above it
    // is an error.
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return false;
    ipp_attribute_t* accepting = ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    ipp_attribute_t* printerState = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
    state.accepting = accepting && ippGetBoolean(accepting, 0);
    state.stopped = printerState && ippGetInteger(printerState, 0) == IPP_PSTATE_STOPPED;
    return true;
}

} // namespace

// The description is read through the PPD interface CUPS keeps for this, as the printing dialogs do.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
namespace {

struct PpdClose {
    void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};

} // namespace

// Connects, settles the queue name, fetches the PPD into a temporary file and turns its sizes into
// PrinterPapers. Each early return leaves `answered` telling an unreachable scheduler from one
// that has no description to give.
std::optional<PrinterPapers> ReadQueuePapers(const QString& queue, const std::function<bool()>& keepWaiting,
                                             bool& answered)
{
    answered = false;
    const Connection http = Connect(keepWaiting, kDescriptionSliceMs, kDescriptionSliceMs / 1000.0);
    if (!http)
        return std::nullopt;
    // Cuts off the instance that CUPS allows after a slash: "office/draft" is looked up as
    // "office".
    QByteArray name = queue.section(u'/', 0, 0).toUtf8();
    if (name.isEmpty()) {
        cups_dest_t* chosen = cupsGetNamedDest(http.get(), nullptr, nullptr);
        if (!chosen) {
            answered = keepWaiting();
            return std::nullopt;
        }
        // The name is copied before the destination that owns it is freed.
        name = chosen->name;
        cupsFreeDests(1, chosen);
    }
    const char* fetched = cupsGetPPD2(http.get(), name.constData());
    // A call that was given up leaves keepWaiting false, so asking it again separates that from a
    // real answer, even one without a PPD.
    answered = keepWaiting();
    if (!fetched)
        return std::nullopt;
    // The returned name lies in a buffer of libcups, so it is copied. The file belongs to the
    // caller and is removed once it has been parsed, also when parsing failed.
    const QByteArray file(fetched);
    const std::unique_ptr<ppd_file_t, PpdClose> ppd(ppdOpenFile(file.constData()));
    unlink(file.constData());
    if (!ppd)
        return std::nullopt;
    const ppd_option_t* pageSize = ppdFindOption(ppd.get(), "PageSize");
    // Gives the readable name of a size from the PageSize choices, or the key itself when there is
    // no such option or choice.
    const auto shownName = [&](const char* key) {
        for (int i = 0; pageSize && i < pageSize->num_choices; ++i) {
            if (qstrcmp(pageSize->choices[i].choice, key) == 0)
                return QString::fromUtf8(pageSize->choices[i].text);
        }
        return QString::fromUtf8(key);
    };
    PrinterPapers papers;
    for (int i = 0; i < ppd->num_sizes; ++i) {
        const ppd_size_t& size = ppd->sizes[i];
        // This entry stands for the variable size, not a real sheet; its limits are reported
        // through customSizes below.
        if (qstrcmp(size.name, "Custom") == 0)
            continue;
        papers.sizes.append({QString::fromUtf8(size.name), shownName(size.name), MillimetresFromPoints(size.width),
                             MillimetresFromPoints(size.length),
                             QMarginsF(size.left, size.length - size.top, size.width - size.right, size.bottom)});
    }
    papers.customSizes = ppd->variable_sizes != 0;
    if (papers.customSizes) {
        papers.minWidth = MillimetresFromPoints(ppd->custom_min[0]);
        papers.minHeight = MillimetresFromPoints(ppd->custom_min[1]);
        papers.maxWidth = MillimetresFromPoints(ppd->custom_max[0]);
        papers.maxHeight = MillimetresFromPoints(ppd->custom_max[1]);
        papers.customBorder =
            QMarginsF(ppd->custom_margins[0], ppd->custom_margins[3], ppd->custom_margins[2], ppd->custom_margins[1]);
    }
    return papers;
}
#pragma GCC diagnostic pop

// Runs in a fixed order: open the file, connect, read the queue's state, create the job, start its
// document, send the pieces, finish. A file that cannot be opened is refused before the server is
// contacted.
SpoolOutcome SpoolToCupsQueue(const QString& queue, const QString& file, const QString& title,
                              const CupsOptions& options, const std::function<bool()>& keepWaiting)
{
    // A failed call does not say why it failed: keepWaiting still true makes it a refusal, false a
    // stop by the caller.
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
    for (const auto& [option, value] : options)
        optionCount = cupsAddOption(option.constData(), value.constData(), optionCount, &cupsOptions);
    const QByteArray jobTitle = title.toUtf8();
    const int job = cupsCreateJob(http.get(), name.constData(), jobTitle.constData(), optionCount, cupsOptions);
    // The options are no longer needed once the job is created, so they are freed before the
    // result is checked and no return can leak them.
    cupsFreeOptions(optionCount, cupsOptions);
    if (job == 0)
        return failed();

    // The final 1 marks this as the job's last document, so the server expects no other after it.
    if (cupsStartDocument(http.get(), name.constData(), job, jobTitle.constData(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE)
        return failed();
    // A job given up before its document is whole has nothing to print; it is cancelled where the server still
    // answers, so that it does not wait in the queue for the rest.
    const auto abandon = [&] {
        const QDeadlineTimer brief(kCancelMs);
        // Must be declared before the connection that keeps its address, and must be a
        // std::function because KeepWaiting casts to that type.
        const std::function<bool()> shortly = [&] { return !brief.hasExpired(); };
        if (const Connection again = Connect(shortly))
            cupsCancelJob2(again.get(), name.constData(), job, 0);
        return SpoolOutcome::Stopped;
    };
    while (!pdf.atEnd()) {
        if (!keepWaiting())
            return abandon();
        const QByteArray chunk = pdf.read(kChunkBytes);
        // An empty read before the end of the file is a read error and ends the hand-over, which
        // also keeps the loop from spinning.
        if (chunk.isEmpty() ||
            cupsWriteRequestData(http.get(), chunk.constData(), size_t(chunk.size())) != HTTP_STATUS_CONTINUE)
            return failed();
    }
    if (cupsFinishDocument(http.get(), name.constData()) > IPP_STATUS_OK_CONFLICTING)
        return failed();
    // The job is complete in both cases; the state read at the start tells whether the printer was
    // stopped then.
    return state.stopped ? SpoolOutcome::Waiting : SpoolOutcome::Spooled;
}

} // namespace kestro
