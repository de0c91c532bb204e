// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/labelfile.h"

#include "base/cp932.h"
#include "base/fixedtext.h"
#include "base/numbertext.h"
#include "base/product.h"
#include "platform/atomicsave.h"
#include "platform/regularfile.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <optional>
#include <type_traits>

namespace kestro {

namespace {

QString UnrecognisedHeaderMessage()
{
    return QCoreApplication::translate("kestro::LabelFile",
                                       "選択したファイルを読むことができません.\n\n"
                                       "古いバージョンのファイルか、または %1 のファイルではありません.")
        .arg(kProductTitle);
}

QString DamagedFileMessage(int firstDamagedLine)
{
    return QCoreApplication::translate("kestro::LabelFile",
                                       "このファイルは完全ではありません. 最初に壊れている行は %1 行目です.\n\n"
                                       "読めなかった値は、それまで表示していたシートの値のままです.")
        .arg(firstDamagedLine);
}

QString UnsavableInText()
{
    return QCoreApplication::translate("kestro::LabelFile",
                                       "ラベル %1 の項目 %2 に、ラベルファイルに保存できない文字「%3」があります.");
}
QString UnsavableInFontNameText()
{
    return QCoreApplication::translate(
        "kestro::LabelFile", "ラベル %1 の項目 %2 のフォント名に、ラベルファイルに保存できない文字「%3」があります.");
}
QString UnsavableInStockNameText()
{
    return QCoreApplication::translate("kestro::LabelFile",
                                       "ラベル用紙の名前に、ラベルファイルに保存できない文字「%1」があります.");
}
QString NotSavedText()
{
    return QCoreApplication::translate("kestro::LabelFile", "\n\nファイルは保存されていません.");
}

// ---- Writing ----

// A "," or a line break would split the line of the field that holds it.
bool HoldsSeparator(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c == u',' || c == u'\r' || c == u'\n'; });
}

// A control character or a lone surrogate is named by its code, so that the message stays on one line.
QString Printable(QStringView character)
{
    if (character.size() == 1 && (character[0].unicode() < 0x20 || character[0].isSurrogate()))
        return QStringLiteral("U+%1").arg(character[0].unicode(), 4, 16, QChar(u'0')).toUpper();
    return character.toString();
}

} // namespace

std::optional<QString> FirstUnsavableCharacter(QStringView text)
{
    if (!HoldsSeparator(text) && cp932::CanEncode(text))
        return std::nullopt;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView character = text.sliced(i, length);
        if (HoldsSeparator(character) || !cp932::CanEncode(character))
            return character.toString();
        i += length;
    }
    return text.toString();
}

namespace {

std::optional<QString> NamedUnsavableCharacter(QStringView text)
{
    const auto bad = FirstUnsavableCharacter(text);
    return bad ? std::optional(Printable(*bad)) : std::nullopt;
}

// Why the document cannot be saved, naming the first field that holds a character the file cannot carry.
std::optional<QString> FindUnsavableField(const LabelDocument& document)
{
    for (int label = 0; label < kLabelPositions; ++label)
        for (int item = 0; item < kItemsPerLabel; ++item)
            if (const auto bad = NamedUnsavableCharacter(TrimBlanks(document.Texts[label].ItemText[item])))
                return UnsavableInText().arg(QString::number(label + 1), QString::number(item + 1), *bad);
    for (int label = 0; label < kLabelPositions; ++label)
        for (int item = 0; item < kItemsPerLabel; ++item)
            if (const auto bad = NamedUnsavableCharacter(TrimBlanks(document.ItemSettings[label].FontName[item])))
                return UnsavableInFontNameText().arg(QString::number(label + 1), QString::number(item + 1), *bad);
    if (const auto bad = NamedUnsavableCharacter(TrimBlanks(document.LabelStyleName)))
        return UnsavableInStockNameText().arg(*bad);
    return std::nullopt;
}

// The file as text, texts and names with their blanks trimmed; nothing when one of them holds a separator.
std::optional<QString> LabelFileText(const LabelDocument& document)
{
    QString file;
    file.reserve(48 * 1024); // a sheet of long Japanese texts comes to about 40 KB
    bool separated = false;
    const auto text = [&](QStringView value) {
        const QStringView trimmed = TrimBlanks(value);
        separated = separated || HoldsSeparator(trimmed);
        file += trimmed;
    };
    const auto fields = [&](const auto& values) {
        for (const auto& value : values) {
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, QString>)
                text(value);
            else if constexpr (std::is_floating_point_v<Value>)
                AppendPlain(file, value);
            else
                AppendInteger(file, value);
            file += u',';
        }
    };
    const QLatin1StringView lineEnd("\r\n");

    file += kLabelFileHeader201 + lineEnd;
    for (const LabelTexts& label : document.Texts) {
        for (int item = 0; item < kItemsPerLabel; ++item) {
            if (item > 0)
                file += u',';
            text(label.ItemText[item]);
        }
        file += lineEnd;
    }
    for (const LabelItemSettings& settings : document.ItemSettings) {
        fields(settings.ItemEnabled);
        fields(settings.FontName);
        fields(settings.FontSize);
        fields(settings.FontStyle);
        fields(settings.FontColor);
        fields(settings.UpperLineStartPoi);
        fields(settings.LeftLineStartPoi);
        file += lineEnd;
    }
    const SheetOptions& options = document.Options;
    fields(std::array{options.CuttingLine, options.CuttingLineType, options.RuledLine, options.RuledLineLen});
    text(document.LabelStyleName);
    file += u',';
    AppendInteger(file, options.PosCorrectX);
    file += u',';
    AppendInteger(file, options.PosCorrectY);
    file += lineEnd;
    if (separated)
        return std::nullopt;
    return file;
}

// ---- Reading ----

// One line as read, valid as long as the file's text, and how many of its fields are whole (all of them, unless the
// line was cut).
struct LabelFileLine {
    QStringView text;
    int wholeFields = std::numeric_limits<int>::max();
};

// The most lines a reader looks at: the header, a text line and a settings line for each position, and the options.
constexpr qint64 kMaxLabelFileLines = 2 + 2 * qint64(kLabelPositions);

// Hands out bounded lines of the file's text. Past the end of the file, or past a line longer than the bound, every
// line is empty.
class LineSource {
public:
    // Of a longer file only the bytes the lines can reach are read, two for each character at most: the bound for
    // each line, and one more character to tell that the last one is too long.
    static constexpr qint64 kBytesRead = 2 * (kMaxLabelFileLines * kMaxLabelFileLineLength + 1);

    explicit LineSource(QString text)
        : m_text(std::move(text))
    {
    }

    LabelFileLine next()
    {
        if (m_ended)
            return {};
        QStringView rest = QStringView(m_text).sliced(m_position);
        const qsizetype lineEnd = rest.first(std::min<qsizetype>(rest.size(), kMaxLabelFileLineLength)).indexOf(u'\n');
        if (lineEnd >= 0) {
            rest.truncate(lineEnd);
            m_position += lineEnd + 1;
        } else if (rest.size() <= kMaxLabelFileLineLength) {
            // The last line, without a line end; nothing when the file has ended.
            m_position = m_text.size();
            m_ended = true;
            if (rest.isEmpty())
                return {};
        } else {
            return cut(rest.first(kMaxLabelFileLineLength));
        }
        if (rest.endsWith(u'\r'))
            rest.chop(1);
        return {rest};
    }

    bool lastLineWasCut() const { return m_cut; }

private:
    // Cut at the last comma: no field is taken half.
    LabelFileLine cut(QStringView text)
    {
        m_ended = true;
        m_cut = true;
        const qsizetype comma = text.lastIndexOf(u',');
        if (comma < 0)
            return {QStringView(), 0};
        return {text.first(comma), int(text.first(comma).count(u',')) + 1};
    }

    const QString m_text;
    qsizetype m_position = 0;
    bool m_ended = false;
    bool m_cut = false;
};

// The whole fields of a line, one after the other.
class LineFields {
public:
    explicit LineFields(const LabelFileLine& line)
        : m_reader(line.text)
        , m_remaining(line.wholeFields)
    {
    }

    bool next(QStringView& field)
    {
        if (m_remaining == 0 || !m_reader.next(field))
            return false;
        --m_remaining;
        return true;
    }

private:
    FieldReader m_reader;
    int m_remaining;
};

// Each reader stores its field and returns true, or returns false and leaves the target alone when the field is
// missing or unreadable, which ends the reading of the line.
template <typename Value, typename Parse> bool ReadNumber(LineFields& fields, Value& target, Parse parse)
{
    QStringView field;
    if (!fields.next(field))
        return false;
    const auto value = parse(field);
    if (!value)
        return false;
    target = *value;
    return true;
}

bool ReadField(LineFields& fields, std::int16_t& target)
{
    return ReadNumber(fields, target, ParseInt16);
}

bool ReadField(LineFields& fields, std::int32_t& target)
{
    return ReadNumber(fields, target, ParseInt32);
}

bool ReadField(LineFields& fields, float& target)
{
    return ReadNumber(fields, target, ParseFloat);
}

// A name, blanks trimmed.
bool ReadField(LineFields& fields, QString& name)
{
    QStringView field;
    if (!fields.next(field))
        return false;
    name = TrimBlanks(field).toString();
    return true;
}

template <typename Value> bool ReadFields(LineFields& fields, std::array<Value, kItemsPerLabel>& values)
{
    for (Value& value : values)
        if (!ReadField(fields, value))
            return false;
    return true;
}

// False when the line holds fewer than ten texts.
bool ReadTextLine(const LabelFileLine& line, LabelTexts& texts)
{
    LineFields fields(line);
    QStringView field;
    int item = 0;
    for (; item < kItemsPerLabel && fields.next(field); ++item)
        texts.ItemText[item] = FixedWidth(field, kItemTextLength);
    return item == kItemsPerLabel;
}

bool ReadSettingsFields(LineFields& fields, LabelItemSettings& settings)
{
    return ReadFields(fields, settings.ItemEnabled) && ReadFields(fields, settings.FontName) &&
           ReadFields(fields, settings.FontSize) && ReadFields(fields, settings.FontStyle) &&
           ReadFields(fields, settings.FontColor) && ReadFields(fields, settings.UpperLineStartPoi) &&
           ReadFields(fields, settings.LeftLineStartPoi);
}

bool ReadLineOptions(LineFields& fields, SheetOptions& options, QString& labelStyleName)
{
    return ReadField(fields, options.CuttingLine) && ReadField(fields, options.CuttingLineType) &&
           ReadField(fields, options.RuledLine) && ReadField(fields, options.RuledLineLen) &&
           ReadField(fields, labelStyleName);
}

bool ReadCorrection(LineFields& fields, SheetOptions& options)
{
    return ReadField(fields, options.PosCorrectX) && ReadField(fields, options.PosCorrectY);
}

// The parts of the document a label file carries, read into a copy so that a failed read changes nothing.
struct FileContent {
    std::array<LabelTexts, kLabelPositions> texts;
    std::array<LabelItemSettings, kLabelPositions> settings;
    SheetOptions options;
    QString labelStyleName;
};

enum class Version { V101, V102, V103, V201 };

std::optional<Version> VersionOfHeader(const LabelFileLine& header, bool cut)
{
    if (cut)
        return std::nullopt;
    if (header.text == kLabelFileHeader101)
        return Version::V101;
    if (header.text == kLabelFileHeader102)
        return Version::V102;
    if (header.text == kLabelFileHeader103)
        return Version::V103;
    if (header.text == kLabelFileHeader201)
        return Version::V201;
    return std::nullopt;
}

// Reads the lines after the header and returns the number of the first line that was damaged or missing, or 0.
int ReadBody(LineSource& lines, Version version, FileContent& content)
{
    int lineNumber = 1;
    int firstDamaged = 0;
    auto note = [&](bool complete) {
        if (!complete && firstDamaged == 0)
            firstDamaged = lineNumber;
    };
    for (LabelTexts& texts : content.texts) {
        ++lineNumber;
        note(ReadTextLine(lines.next(), texts));
    }
    if (version == Version::V201) {
        for (LabelItemSettings& settings : content.settings) {
            ++lineNumber;
            LineFields fields(lines.next());
            note(ReadSettingsFields(fields, settings));
        }
        ++lineNumber;
        LineFields fields(lines.next());
        note(ReadLineOptions(fields, content.options, content.labelStyleName) &&
             ReadCorrection(fields, content.options));
        return firstDamaged;
    }
    ++lineNumber;
    LineFields fields(lines.next());
    note(ReadSettingsFields(fields, content.settings[0]) &&
         ReadLineOptions(fields, content.options, content.labelStyleName) &&
         (version != Version::V103 || ReadCorrection(fields, content.options)));
    if (version != Version::V103) {
        content.options.PosCorrectX = 0;
        content.options.PosCorrectY = 0;
    }
    content.settings.fill(content.settings[0]);
    return firstDamaged;
}

// False when the header is not one of the four versions.
bool ReadContent(LineSource& lines, FileContent& content, int& firstDamagedLine)
{
    const LabelFileLine header = lines.next();
    const auto version = VersionOfHeader(header, lines.lastLineWasCut());
    if (!version)
        return false;
    firstDamagedLine = ReadBody(lines, *version, content);
    return true;
}

} // namespace

LabelFileReadResult ReadLabelFile(const QString& path, LabelDocument& document)
{
    QString error;
    const std::optional<QByteArray> bytes = ReadRegularFile(path, LineSource::kBytesRead, error);
    if (!bytes)
        return {LabelFileRead::OpenFailed, error};
    LineSource lines(cp932::Decode(*bytes));
    FileContent content{document.Texts, document.ItemSettings, document.Options, document.LabelStyleName};
    int firstDamagedLine = 0;
    if (!ReadContent(lines, content, firstDamagedLine))
        return {LabelFileRead::HeaderNotRecognised, UnrecognisedHeaderMessage()};
    document.Texts = std::move(content.texts);
    document.ItemSettings = std::move(content.settings);
    document.Options = content.options;
    document.LabelStyleName = std::move(content.labelStyleName);
    return {LabelFileRead::Success, firstDamagedLine ? DamagedFileMessage(firstDamagedLine) : QString()};
}

LabelFileWriteResult WriteLabelFile(const QString& path, const LabelDocument& document)
{
    const std::optional<QString> text = LabelFileText(document);
    const std::optional<QByteArray> bytes = text ? cp932::Encode(*text) : std::nullopt;
    // The same rules refused a field, so one is named.
    if (!bytes)
        return {false, FindUnsavableField(document).value() + NotSavedText()};
    if (const auto error = SaveAtomically(path, *bytes))
        return {false, *error};
    return {true, {}};
}

} // namespace kestro
