#include "document/labelfile.h"

#include "base/cp932.h"
#include "base/fixedtext.h"
#include "base/numbertext.h"
#include "base/product.h"
#include "platform/atomicsave.h"
#include "platform/regularfile.h"

#include <QCoreApplication>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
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

// Where a text can go in a label file: every character has a CP932 form, and none is a "," or a line break, which
// would split its line. Writes the text's bytes at out, which has room for two a character, and returns their end,
// or nullptr for a text the file cannot carry. In CP932 bytes those three characters stand only for themselves,
// since the second byte of a pair is never below 0x40.
char* WriteCarried(QStringView text, char* out)
{
    char* const end = cp932::EncodeTo(text, out);
    if (!end)
        return nullptr;
    const auto size = std::size_t(end - out);
    const bool separator = std::memchr(out, ',', size) || std::memchr(out, '\r', size) || std::memchr(out, '\n', size);
    return separator ? nullptr : end;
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
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    if (WriteCarried(text, bytes.data()))
        return std::nullopt;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView character = text.sliced(i, length);
        if (!WriteCarried(character, bytes.data()))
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

// Builds the file's bytes in one buffer, each field encoded where it goes.
class FileBytes {
public:
    // A string field, blanks trimmed; false when the file cannot carry it, and the bytes are then of no use.
    bool text(QStringView value)
    {
        const QStringView trimmed = TrimBlanks(value);
        char* const end = WriteCarried(trimmed, room(trimmed.size() * 2));
        if (!end)
            return false;
        m_end = end;
        return true;
    }
    // A font name, mostly the one before it again, whose bytes are then reused.
    bool fontName(const QString& name)
    {
        if (!m_lastFontBytes.isNull() && name == m_lastFontName) {
            ascii(m_lastFontBytes);
            return true;
        }
        const qsizetype start = m_end - m_bytes.constData();
        if (!text(name))
            return false;
        m_lastFontName = name;
        m_lastFontBytes = QByteArray(m_bytes.constData() + start, m_end - m_bytes.constData() - start);
        return true;
    }
    void integer(std::int64_t value) { m_end = WriteInteger(room(kMaxIntegerLength), value); }
    void number(float value) { m_end = WritePlain(room(kMaxPlainFloatLength), value); }
    void ascii(QByteArrayView text) { m_end = std::copy(text.begin(), text.end(), room(text.size())); }
    void comma()
    {
        *room(1) = ',';
        ++m_end;
    }
    void lineEnd() { ascii("\r\n"); }

    template <typename Value> bool fields(const std::array<Value, kItemsPerLabel>& values)
    {
        for (const Value& value : values) {
            if constexpr (std::is_same_v<Value, QString>) {
                if (!fontName(value))
                    return false;
            } else if constexpr (std::is_floating_point_v<Value>) {
                number(value);
            } else {
                integer(value);
            }
            comma();
        }
        return true;
    }

    QByteArray take()
    {
        m_bytes.truncate(m_end - m_bytes.constData());
        return std::move(m_bytes);
    }

private:
    // Where the next bytes go, with room for at least `size` of them.
    char* room(qsizetype size)
    {
        const qsizetype used = m_end - m_bytes.constData();
        if (m_bytes.size() - used < size) {
            m_bytes.resize(std::max(2 * m_bytes.size(), used + size));
            m_end = m_bytes.data() + used;
        }
        return m_end;
    }

    // A sheet of long Japanese texts comes to about 40 KB.
    QByteArray m_bytes{48 * 1024, Qt::Uninitialized};
    char* m_end = m_bytes.data();
    QString m_lastFontName;
    QByteArray m_lastFontBytes;
};

// The whole file, or nothing when a field holds a character the file cannot carry.
std::optional<QByteArray> LabelFileBytes(const LabelDocument& document)
{
    FileBytes file;
    file.ascii(kLabelFileHeader201.toLatin1());
    file.lineEnd();
    for (const LabelTexts& label : document.Texts) {
        for (int item = 0; item < kItemsPerLabel; ++item) {
            if (item > 0)
                file.comma();
            if (!file.text(label.ItemText[item]))
                return std::nullopt;
        }
        file.lineEnd();
    }
    for (const LabelItemSettings& settings : document.ItemSettings) {
        file.fields(settings.ItemEnabled);
        if (!file.fields(settings.FontName))
            return std::nullopt;
        file.fields(settings.FontSize);
        file.fields(settings.FontStyle);
        file.fields(settings.FontColor);
        file.fields(settings.UpperLineStartPoi);
        file.fields(settings.LeftLineStartPoi);
        file.lineEnd();
    }
    const SheetOptions& options = document.Options;
    for (const std::int64_t value :
         {options.CuttingLine, options.CuttingLineType, options.RuledLine, options.RuledLineLen}) {
        file.integer(value);
        file.comma();
    }
    if (!file.text(document.LabelStyleName))
        return std::nullopt;
    file.comma();
    file.integer(options.PosCorrectX);
    file.comma();
    file.integer(options.PosCorrectY);
    file.lineEnd();
    return file.take();
}

// ---- Reading ----

// One line as read: its bytes, valid until the next line is read, and how many of its fields are whole (all of them,
// unless the line was cut).
struct LabelFileLine {
    QByteArrayView bytes;
    int wholeFields = std::numeric_limits<int>::max();
};

// The most lines a reader looks at: the header, a text line and a settings line for each position, and the options.
constexpr qint64 kMaxLabelFileLines = 2 + 2 * qint64(kLabelPositions);

// Hands out bounded lines of the file's bytes. Past the end of the file, or past a line longer than the bound, every
// line is empty. Of a longer file only the bytes the lines can reach are read: the bound for each line but the last,
// and one more than the bound for that one, to tell that it is too long.
class LineSource {
public:
    static constexpr qint64 kBytesRead = kMaxLabelFileLines * kMaxLabelFileLineBytes + 1;

    explicit LineSource(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
    }

    LabelFileLine next()
    {
        if (m_ended)
            return {};
        QByteArrayView rest = QByteArrayView(m_bytes).sliced(m_position);
        const qsizetype lineEnd = rest.first(std::min<qsizetype>(rest.size(), kMaxLabelFileLineBytes)).indexOf('\n');
        if (lineEnd >= 0) {
            rest.truncate(lineEnd);
            m_position += lineEnd + 1;
        } else if (rest.size() <= kMaxLabelFileLineBytes) {
            // The last line, without a line end; nothing when the file has ended.
            m_position = m_bytes.size();
            m_ended = true;
            if (rest.isEmpty())
                return {};
        } else {
            return cut(rest.first(kMaxLabelFileLineBytes));
        }
        if (rest.endsWith('\r'))
            rest.chop(1);
        return {rest};
    }

    bool lastLineWasCut() const { return m_cut; }

private:
    // Cut at the last comma: no field is taken half, and a double-byte character never straddles a comma.
    LabelFileLine cut(QByteArrayView bytes)
    {
        m_ended = true;
        m_cut = true;
        const qsizetype comma = bytes.lastIndexOf(',');
        if (comma < 0)
            return {QByteArrayView(), 0};
        return {bytes.first(comma), int(bytes.first(comma).count(',')) + 1};
    }

    const QByteArray m_bytes;
    qsizetype m_position = 0;
    bool m_ended = false;
    bool m_cut = false;
};

// The whole fields of a line, split on its bytes, where a "," is always a comma.
class WholeFields {
public:
    explicit WholeFields(const LabelFileLine& line)
        : m_reader(line.bytes)
        , m_remaining(line.wholeFields)
    {
    }

    bool next(QByteArrayView& field)
    {
        if (m_remaining == 0 || !m_reader.next(field))
            return false;
        --m_remaining;
        return true;
    }

private:
    BasicFieldReader<QByteArrayView> m_reader;
    int m_remaining;
};

// The last name read from a file, as bytes and as text. The names of a file are mostly one and the same, which is
// then decoded once and shared by all the items that have it.
struct LastName {
    QByteArray bytes;
    QString name;
};

// A line of settings: its whole fields, split on the bytes. Numbers are read from the bytes themselves, names
// decoded.
class LineFields {
public:
    LineFields(const LabelFileLine& line, LastName& lastName)
        : m_fields(line)
        , m_lastName(lastName)
    {
    }

    bool next(QByteArrayView& field) { return m_fields.next(field); }

    // A field as a name, blanks trimmed.
    QString name(QByteArrayView field)
    {
        if (field != QByteArrayView(m_lastName.bytes) || m_lastName.bytes.isNull()) {
            QVarLengthArray<char16_t, 64> decoded(field.size());
            m_lastName.name =
                TrimBlanks(QStringView(decoded.data(), cp932::DecodeTo(field, decoded.data()))).toString();
            m_lastName.bytes = field.toByteArray();
        }
        return m_lastName.name;
    }

private:
    WholeFields m_fields;
    LastName& m_lastName;
};

// Each reader stores its field and returns true, or returns false and leaves the target alone when the field is
// missing or unreadable, which ends the reading of the line.
template <typename Value, typename Parse> bool ReadNumber(LineFields& fields, Value& target, Parse parse)
{
    QByteArrayView field;
    if (!fields.next(field))
        return false;
    const auto value = parse(QLatin1StringView(field.data(), field.size()));
    if (!value)
        return false;
    target = *value;
    return true;
}

bool ReadField(LineFields& fields, std::int16_t& target)
{
    return ReadNumber(fields, target, ParseInt16Latin1);
}

bool ReadField(LineFields& fields, std::int32_t& target)
{
    return ReadNumber(fields, target, ParseInt32Latin1);
}

bool ReadField(LineFields& fields, float& target)
{
    return ReadNumber(fields, target, ParseFloatLatin1);
}

bool ReadField(LineFields& fields, QString& name)
{
    QByteArrayView field;
    if (!fields.next(field))
        return false;
    name = fields.name(field);
    return true;
}

template <typename Value> bool ReadFields(LineFields& fields, std::array<Value, kItemsPerLabel>& values)
{
    for (Value& value : values)
        if (!ReadField(fields, value))
            return false;
    return true;
}

// A text read from its bytes, decoded on the stack first (a field of n bytes has at most n characters) so that the
// text costs no more than a single string of its 60 characters.
QString ItemTextOf(QByteArrayView bytes)
{
    // Most items of most sheets are empty; they share one blank text until one of them is changed.
    static const QString blank = FixedWidth(QStringView(), kItemTextLength);
    if (bytes.isEmpty())
        return blank;
    QVarLengthArray<char16_t, 256> decoded(bytes.size());
    const char16_t* const end = cp932::DecodeTo(bytes, decoded.data());
    return FixedWidth(QStringView(decoded.data(), end), kItemTextLength);
}

// False when the line holds fewer than ten texts.
bool ReadTextLine(const LabelFileLine& line, LabelTexts& texts)
{
    WholeFields fields(line);
    QByteArrayView field;
    int item = 0;
    for (; item < kItemsPerLabel && fields.next(field); ++item)
        texts.ItemText[item] = ItemTextOf(field);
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
    const QString text = cp932::Decode(header.bytes);
    if (text == kLabelFileHeader101)
        return Version::V101;
    if (text == kLabelFileHeader102)
        return Version::V102;
    if (text == kLabelFileHeader103)
        return Version::V103;
    if (text == kLabelFileHeader201)
        return Version::V201;
    return std::nullopt;
}

// Reads the lines after the header and returns the number of the first line that was damaged or missing, or 0.
int ReadBody(LineSource& lines, Version version, FileContent& content)
{
    int lineNumber = 1;
    int firstDamaged = 0;
    LastName lastName;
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
            LineFields fields(lines.next(), lastName);
            note(ReadSettingsFields(fields, settings));
        }
        ++lineNumber;
        LineFields fields(lines.next(), lastName);
        note(ReadLineOptions(fields, content.options, content.labelStyleName) &&
             ReadCorrection(fields, content.options));
        return firstDamaged;
    }
    ++lineNumber;
    LineFields fields(lines.next(), lastName);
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
    std::optional<QByteArray> bytes = ReadRegularFile(path, LineSource::kBytesRead, error);
    if (!bytes)
        return {LabelFileRead::OpenFailed, error};
    LineSource lines(*std::move(bytes));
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
    const std::optional<QByteArray> bytes = LabelFileBytes(document);
    // The same rule refused a field, so one is named.
    if (!bytes)
        return {false, FindUnsavableField(document).value() + NotSavedText()};
    if (const auto error = SaveAtomically(path, *bytes))
        return {false, *error};
    return {true, {}};
}

} // namespace kestro
