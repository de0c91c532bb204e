#include "document/labelfile.h"

#include "base/cp932.h"
#include "base/fixedtext.h"
#include "base/numbertext.h"
#include "base/product.h"
#include "platform/atomicsave.h"
#include "platform/regularfile.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <optional>

namespace kestro {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

QString UnrecognisedHeaderMessage()
{
    return QStringLiteral("選択したファイルを読むことができません.") + QStringLiteral("\n\n") +
           QStringLiteral("古いバージョンのファイルか、または ") + kProductTitle +
           QStringLiteral(" のファイルではありません.");
}

QString DamagedFileMessage(int firstDamagedLine)
{
    return QStringLiteral("このファイルは完全ではありません. 最初に壊れている行は %1 行目です.").arg(firstDamagedLine) +
           QStringLiteral("\n\n") + QStringLiteral("読めなかった値は、それまで表示していたシートの値のままです.");
}

const QString kUnsavableInText =
    QStringLiteral("ラベル %1 の項目 %2 に、ラベルファイルに保存できない文字「%3」があります.");
const QString kUnsavableInFontName =
    QStringLiteral("ラベル %1 の項目 %2 のフォント名に、ラベルファイルに保存できない文字「%3」があります.");
const QString kUnsavableInStockName =
    QStringLiteral("ラベル用紙の名前に、ラベルファイルに保存できない文字「%1」があります.");
const QString kNotSaved = QStringLiteral("\n\nファイルは保存されていません.");

// ---- Writing ----

bool IsSeparator(QChar c)
{
    return c == u',' || c == u'\r' || c == u'\n';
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
    if (std::none_of(text.begin(), text.end(), IsSeparator) && cp932::CanEncode(text))
        return std::nullopt;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView character = text.sliced(i, length);
        if ((length == 1 && IsSeparator(character[0])) || !cp932::CanEncode(character))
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

std::optional<QString> FindUnsavableField(const LabelDocument& document)
{
    for (int label = 0; label < kLabelPositions; ++label)
        for (int item = 0; item < kItemsPerLabel; ++item)
            if (const auto bad = NamedUnsavableCharacter(TrimBlanks(document.Texts[label].ItemText[item])))
                return kUnsavableInText.arg(QString::number(label + 1), QString::number(item + 1), *bad);
    for (int label = 0; label < kLabelPositions; ++label)
        for (int item = 0; item < kItemsPerLabel; ++item)
            if (const auto bad = NamedUnsavableCharacter(TrimBlanks(document.ItemSettings[label].FontName[item])))
                return kUnsavableInFontName.arg(QString::number(label + 1), QString::number(item + 1), *bad);
    if (const auto bad = NamedUnsavableCharacter(TrimBlanks(document.LabelStyleName)))
        return kUnsavableInStockName.arg(*bad);
    return std::nullopt;
}

template <typename Value, typename Format>
void AppendFields(QString& line, const std::array<Value, kItemsPerLabel>& values, Format format)
{
    for (const Value& value : values) {
        line += format(value);
        line += u',';
    }
}

QString IntegerText(std::int64_t value)
{
    return FormatInteger(value);
}

QString FloatText(float value)
{
    return FormatPlain(value);
}

QString NameText(const QString& name)
{
    return TrimBlanks(name).toString();
}

QString LabelFileText(const LabelDocument& document)
{
    QString text = kLabelFileHeader201 + kLineEnd;
    for (const LabelTexts& label : document.Texts) {
        for (int item = 0; item < kItemsPerLabel; ++item) {
            if (item > 0)
                text += u',';
            text += TrimBlanks(label.ItemText[item]);
        }
        text += kLineEnd;
    }
    for (const LabelItemSettings& settings : document.ItemSettings) {
        AppendFields(text, settings.ItemEnabled, IntegerText);
        AppendFields(text, settings.FontName, NameText);
        AppendFields(text, settings.FontSize, FloatText);
        AppendFields(text, settings.FontStyle, IntegerText);
        AppendFields(text, settings.FontColor, IntegerText);
        AppendFields(text, settings.UpperLineStartPoi, FloatText);
        AppendFields(text, settings.LeftLineStartPoi, FloatText);
        text += kLineEnd;
    }
    const SheetOptions& options = document.Options;
    text += QStringList{FormatInteger(options.CuttingLine), FormatInteger(options.CuttingLineType),
                        FormatInteger(options.RuledLine),   FormatInteger(options.RuledLineLen),
                        NameText(document.LabelStyleName),  FormatInteger(options.PosCorrectX),
                        FormatInteger(options.PosCorrectY)}
                .join(u',');
    text += kLineEnd;
    return text;
}

// ---- Reading ----

// One line as read: its text, and how many of its fields are whole (all of them, unless the line was cut).
struct LabelFileLine {
    QString text;
    int wholeFields = std::numeric_limits<int>::max();
};

// Reads bounded lines. Past the end of the file, or past a line longer than the bound, every line is empty.
class LineSource {
public:
    explicit LineSource(QFile& file)
        : m_file(file)
        , m_buffer(kMaxLabelFileLineBytes + 1, '\0')
    {
    }

    LabelFileLine next()
    {
        if (m_ended)
            return {};
        const qint64 length = m_file.readLine(m_buffer.data(), m_buffer.size());
        if (length <= 0) {
            m_ended = true;
            return {};
        }
        QByteArrayView bytes(m_buffer.constData(), length);
        const bool lineEnd = bytes.endsWith('\n');
        if (lineEnd || m_file.atEnd()) {
            if (lineEnd)
                bytes.chop(1);
            if (bytes.endsWith('\r'))
                bytes.chop(1);
            return {cp932::Decode(bytes)};
        }
        // Cut at the last comma: no field is taken half, and a double-byte character never straddles a comma.
        m_ended = true;
        m_cut = true;
        const qsizetype comma = bytes.lastIndexOf(',');
        if (comma < 0)
            return {QString(), 0};
        const QString text = cp932::Decode(bytes.first(comma));
        return {text, int(text.count(u',')) + 1};
    }

    bool lastLineWasCut() const { return m_cut; }
    bool failed() const { return m_file.error() != QFileDevice::NoError; }

private:
    QFile& m_file;
    QByteArray m_buffer;
    bool m_ended = false;
    bool m_cut = false;
};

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
        texts.setItem(item, field);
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

enum class ReadOutcome { Read, ReadError, HeaderNotRecognised };

ReadOutcome ReadContent(QFile& file, FileContent& content, int& firstDamagedLine)
{
    LineSource lines(file);
    const LabelFileLine header = lines.next();
    if (lines.failed())
        return ReadOutcome::ReadError;
    const auto version = VersionOfHeader(header, lines.lastLineWasCut());
    if (!version)
        return ReadOutcome::HeaderNotRecognised;
    firstDamagedLine = ReadBody(lines, *version, content);
    return lines.failed() ? ReadOutcome::ReadError : ReadOutcome::Read;
}

} // namespace

LabelFileReadResult ReadLabelFile(const QString& path, LabelDocument& document)
{
    QFile file(path);
    if (QString error; !OpenRegularFile(file, error))
        return {LabelFileRead::OpenFailed, error};
    FileContent content{document.Texts, document.ItemSettings, document.Options, document.LabelStyleName};
    int firstDamagedLine = 0;
    switch (ReadContent(file, content, firstDamagedLine)) {
    case ReadOutcome::ReadError:
        return {LabelFileRead::OpenFailed, file.errorString()};
    case ReadOutcome::HeaderNotRecognised:
        return {LabelFileRead::HeaderNotRecognised, UnrecognisedHeaderMessage()};
    case ReadOutcome::Read:
        break;
    }
    document.Texts = std::move(content.texts);
    document.ItemSettings = std::move(content.settings);
    document.Options = content.options;
    document.LabelStyleName = std::move(content.labelStyleName);
    return {LabelFileRead::Success, firstDamagedLine ? DamagedFileMessage(firstDamagedLine) : QString()};
}

LabelFileWriteResult WriteLabelFile(const QString& path, const LabelDocument& document)
{
    if (const auto problem = FindUnsavableField(document))
        return {false, *problem + kNotSaved};
    // Every field was checked above, and the rest of the text is ASCII, so the encoding cannot fail.
    if (const auto error = SaveAtomically(path, cp932::Encode(LabelFileText(document)).value()))
        return {false, *error};
    return {true, {}};
}

} // namespace kestro
