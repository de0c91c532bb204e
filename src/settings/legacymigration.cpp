// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/legacymigration.h"

#include "base/cp932.h"
#include "base/fixedtext.h"
#include "base/numbertext.h"
#include "document/labeldocument.h"
#include "platform/regularfile.h"
#include "platform/settingsstore.h"
#include "settings/appsettings.h"
#include "settings/defaultitemsettings.h"
#include "settings/settingskeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <initializer_list>

namespace kestro {

namespace {

// Stores the fields one after the other and stops at the first that is missing or unreadable.
template <typename T, typename Parse>
void ApplyFields(QStringView value, Parse parse, std::initializer_list<T*> targets)
{
    // Targets are listed in the order the fields are stored. With "100,200,x,7000" for the main
    // window, left and top are set, then "x" ends the call, and height and width keep their
    // values.
    FieldReader fields(value);
    for (T* target : targets) {
        QStringView text;
        if (!fields.next(text))
            return;
        const auto parsed = parse(text);
        if (!parsed)
            return;
        *target = *parsed;
    }
}

// The file has one set of item settings; each item's value goes to all 30 positions before the next is read.
void ApplyItemField(QStringView value, ItemField field, LabelDocument& document)
{
    // Position 0 receives each parsed value and is then the source for the other 29. With font
    // sizes "10,x", item 0 becomes 10 at every position, and items 1 to 9 keep their sizes
    // everywhere.
    FieldReader fields(value);
    LabelItemSettings& first = document.ItemSettings[0];
    for (int item = 0; item < kItemsPerLabel; ++item) {
        QStringView text;
        if (!fields.next(text) || !SetItemFieldFromText(first, field, item, text))
            return;
        for (int position = 1; position < kLabelPositions; ++position)
            CopyItemField(first, document.ItemSettings[position], field, item);
    }
}

QByteArray WithoutLineEnd(QByteArray line)
{
    // The line feed has to go first, since in "\r\n" the carriage return becomes the last byte
    // only afterwards. Left in place, it would become part of the last field.
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

QString LegacyIniPath(const QString& windowsFolder)
{
    const QChar separator = QDir::separator();
    // A folder that already ends in a separator, such as a drive root, gets no second one. A
    // forward slash is accepted on every platform.
    const bool hasSeparator = windowsFolder.endsWith(separator) || windowsFolder.endsWith(u'/');
    const QString exact = windowsFolder + (hasSeparator ? QString() : QString(separator)) + kLegacyFileName;
    if (QFileInfo::exists(exact))
        return exact;
#ifndef Q_OS_WIN
    const QDir folder(windowsFolder);
    // Hidden and system entries are listed as well, and sorting by name makes the choice
    // repeatable when several entries differ only in case.
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(kLegacyFileName, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
#endif
    return {};
}

void ApplyLegacyLine(QStringView line, AppSettings& settings, LabelDocument& document)
{
    // Only the first "=" splits the line, so any later one stays in the value.
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return;
    const QStringView key = line.first(equals);
    const QStringView value = line.sliced(equals + 1);

    if (key == kKeyMainPos) {
        ApplyFields<float>(value, ParseFloat,
                           {&settings.MainLeft, &settings.MainTop, &settings.MainHeight, &settings.MainWidth});
    } else if (key == kKeyTextEditPos) {
        ApplyFields<float>(value, ParseFloat, {&settings.TextEditLeft, &settings.TextEditTop});
    } else if (key == kMainWindowState.key) {
        // An unreadable or out-of-range value keeps the current setting here, whereas the store's
        // readers fall back to the built-in one.
        settings.MainWindowState = ParseSetting(value, kMainWindowState).value_or(settings.MainWindowState);
    } else if (key == kMainViewZoomType.key) {
        settings.ZoomType = ParseSetting(value, kMainViewZoomType).value_or(settings.ZoomType);
    } else if (key == kSetLabelStyle.key) {
        if (!TrimBlanks(value).isEmpty())
            document.LabelStyleName = value.toString();
    } else if (key == kPosCorrect.key) {
        // The lambda binds the setting, since ApplyFields passes its parser nothing but the text.
        ApplyFields<std::int16_t>(value, [](QStringView text) { return ParseSetting(text, kPosCorrect); },
                                  {&document.Options.PosCorrectX, &document.Options.PosCorrectY});
    } else {
        // Legacy keys are the bare stems, so "SetItem" matches but "SetItem(3)" does not.
        for (const ItemField field : kItemFields) {
            if (key == ItemFieldStem(field)) {
                ApplyItemField(value, field, document);
                return;
            }
        }
        for (const SheetOption option : kSheetOptions) {
            if (key == SheetOptionSetting(option).key) {
                // The result can be ignored because a refused text leaves the option unchanged.
                SetSheetOptionFromText(document.Options, option, value);
                return;
            }
        }
    }
}

void ApplyLegacyText(QIODevice& source, AppSettings& settings, LabelDocument& document)
{
    bool inOverlongLine = false;
    qint64 bytesRead = 0;
    for (int lines = 0; lines < kMaxLegacyLines && bytesRead < kMaxLegacyFileBytes;) {
        // The limit is the smaller of the line bound and the bytes still allowed. The loop
        // condition keeps it above 0, which readLine would take as no limit.
        const QByteArray piece = source.readLine(std::min(kMaxLegacyLineBytes, kMaxLegacyFileBytes - bytesRead));
        // A blank line still holds its line feed, so an empty piece means the end of the data or a
        // read error.
        if (piece.isEmpty())
            break;
        bytesRead += piece.size();
        // A last line without a line feed counts as complete, but one cut short by either byte
        // bound does not and is dropped.
        const bool lineComplete = piece.endsWith('\n') || source.atEnd();
        if (lineComplete && !inOverlongLine)
            ApplyLegacyLine(cp932::Decode(WithoutLineEnd(piece)), settings, document);
        // A line of 150 KiB arrives as pieces of 64, 64 and 22 KiB. The first two are incomplete;
        // the third ends the line but is skipped because the flag is still set. The flag then
        // clears, and the whole counts as one line.
        inOverlongLine = !lineComplete;
        lines += lineComplete;
    }
}

LegacyFileRead ReadLegacyFile(const QString& path, SettingsStore& store, AppSettings& settings, LabelDocument& document)
{
    QFile file(path);
    if (QString error; !OpenRegularFile(file, error))
        return {false, error};
    ApplyLegacyText(file, settings, document);
    // Lines read before an error have already changed the settings and document in memory;
    // returning here keeps them out of the store.
    if (file.error() != QFileDevice::NoError)
        return {false, file.errorString()};
    file.close();
    WriteSettings(store, settings, document, SettingsWrite::LegacyTakeOver);
    return {true, {}};
}

} // namespace kestro
