// SPDX-License-Identifier: GPL-3.0-or-later
#include "stocks/stockfile.h"

#include "base/product.h"
#include "platform/atomicsave.h"
#include "platform/filemessage.h"
#include "platform/regularfile.h"
#include "platform/setaside.h"
#include "stocks/templateimport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <array>
#include <utility>

namespace kestro {

namespace {

// Keeps the user's own label stocks in a small XML file and in the program's catalogue. Reader and
// writer walk the same tables of attribute names and members, so what StocksFileBytes writes,
// ReadStock finds again. ReadStocksFile moves a file it cannot take out of the way, and
// WriteStocksFile parses its own bytes before it saves them. UserStockLibrary sits on top and
// remembers the bytes it last read or wrote, so that Save can notice a change from outside and
// merge it. Load belongs before the first Save, or a file that is already there counts as changed
// by someone else. ImportTemplateFile sends the sheets of a template file through that same Save.
const QString kRoot = QStringLiteral("kestro-stocks");
const QString kStock = QStringLiteral("stock");

struct PaperName {
    PaperKind kind;
    const char* name;
};
// The spelling of the paper attribute, used in both directions. A kind that a stock can hold needs
// its entry here, because StocksFileBytes uses the entry it finds without a check.
constexpr std::array<PaperName, 4> kPaperNames{{
    {PaperKind::A4, "A4"},
    {PaperKind::B5, "B5"},
    {PaperKind::Letter, "Letter"},
    {PaperKind::Custom, "Custom"},
}};

// The whole-number attributes of a stock, in the order they are written.
struct Length {
    const char* name;
    // A pointer to member, so that one loop can reach a different member on each turn:
    // d.*length.field is that member of the stock d.
    int UserStockDefinition::*field;
};
// ReadStock demands every attribute listed here. A new entry therefore makes the files written
// before it unreadable, and belongs with a new kStocksFileVersion.
constexpr std::array<Length, 11> kLengths{{
    {"width", &UserStockDefinition::paperWidth},
    {"height", &UserStockDefinition::paperHeight},
    {"label-width", &UserStockDefinition::labelWidth},
    {"label-height", &UserStockDefinition::labelHeight},
    {"corner", &UserStockDefinition::cornerRadius},
    {"columns", &UserStockDefinition::columns},
    {"rows", &UserStockDefinition::rows},
    {"x0", &UserStockDefinition::x0},
    {"y0", &UserStockDefinition::y0},
    {"dx", &UserStockDefinition::dx},
    {"dy", &UserStockDefinition::dy},
}};

struct Switch {
    const char* name;
    bool UserStockDefinition::*field;
};
// Written as "yes" or "no" after the lengths, and demanded by the reader in the same way as they
// are.
constexpr std::array<Switch, 2> kSwitches{{
    {"ruled-lines", &UserStockDefinition::ruledLines},
    {"cutting-lines", &UserStockDefinition::cuttingLines},
}};

// Turns the attributes of one stock element into a definition, or fills error and gives nullopt at
// the first one it cannot take. Only the form of the values is judged here; whether they make a
// usable stock is left to CheckUserStock, which ParseStocks calls next.
std::optional<UserStockDefinition> ReadStock(const QXmlStreamAttributes& attributes, QString& error)
{
    UserStockDefinition d;
    d.name = attributes.value(QStringLiteral("name")).toString();
    const QStringView paper = attributes.value(QStringLiteral("paper"));
    const auto kind =
        std::ranges::find_if(kPaperNames, [paper](const PaperName& p) { return paper == QLatin1String(p.name); });
    // The comparison is exact, so "a4" is refused. A missing attribute reads as an empty text and
    // is refused as well.
    if (kind == kPaperNames.end()) {
        error = QCoreApplication::translate("kestro::StockFile", "用紙 \"%1\" は知らない用紙です.").arg(paper);
        return std::nullopt;
    }
    d.paper = kind->kind;
    for (const Length& length : kLengths) {
        bool number = false;
        // A missing attribute gives an empty text, for which toInt reports failure, and so does a
        // fraction such as "12.5".
        d.*length.field = attributes.value(QLatin1String(length.name)).toInt(&number);
        if (!number) {
            error = QCoreApplication::translate("kestro::StockFile", "\"%1\" の %2 が数ではありません.")
                        .arg(d.name, QLatin1String(length.name));
            return std::nullopt;
        }
    }
    for (const Switch& flag : kSwitches) {
        const QStringView value = attributes.value(QLatin1String(flag.name));
        // Any other word, and a missing attribute, is an error rather than a silent "no".
        if (value != QLatin1String("yes") && value != QLatin1String("no")) {
            error = QCoreApplication::translate("kestro::StockFile", "\"%1\" の %2 が yes でも no でもありません.")
                        .arg(d.name, QLatin1String(flag.name));
            return std::nullopt;
        }
        d.*flag.field = value == QLatin1String("yes");
    }
    return d;
}

} // namespace

// Goes through the bytes once. The first element has to be the root with the right version, and
// each later one a stock without content. The first fault ends the parse with no stocks at all, so
// a caller cannot take half a list for a whole one.
StocksParse ParseStocks(QByteArrayView bytes)
{
    // Exactly kMaxStocksFileBytes still passes. The test comes before the bytes are copied for the
    // XML reader.
    if (bytes.size() > kMaxStocksFileBytes)
        return {std::nullopt, QCoreApplication::translate("kestro::StockFile", "ファイルが大きすぎます.")};
    QXmlStreamReader xml(bytes.toByteArray());
    std::vector<UserStockDefinition> stocks;
    // The names of the stocks accepted so far. A stock is checked against them before its own name
    // is added, so it is not compared with itself.
    std::vector<QString> names;
    QString error;
    const auto fail = [&](const QString& why) { return StocksParse{std::nullopt, why}; };
    bool root = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        // Without a document type declaration a file cannot define entities, so its text cannot
        // expand to more than it holds.
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return fail(QCoreApplication::translate("kestro::StockFile", "文書型宣言や実体参照は使えません."));
        case QXmlStreamReader::StartElement:
            if (!root) {
                if (xml.name() != kRoot)
                    return fail(QCoreApplication::translate("kestro::StockFile",
                                                            "ユーザー定義の用紙のファイルではありません."));
                // Compared as text: with version 1, "01" and "1.0" are refused, and so is a root
                // without a version.
                if (xml.attributes().value(QStringLiteral("version")) != QString::number(kStocksFileVersion))
                    return fail(QCoreApplication::translate("kestro::StockFile",
                                                            "このバージョンでは読めない形式 (version \"%1\") です.")
                                    .arg(xml.attributes().value(QStringLiteral("version"))));
                root = true;
                // Leaves the switch only; the loop goes on with what is inside the root.
                break;
            }
            // No depth has to be counted: a stock must close right after it opens, so an element
            // met here is a direct child of the root.
            if (xml.name() != kStock)
                return fail(
                    QCoreApplication::translate("kestro::StockFile", "知らない要素 <%1> があります.").arg(xml.name()));
            // Tested before the element is read, so the list stops at kMaxUserStocks and one more
            // refuses the file.
            if (int(stocks.size()) >= kMaxUserStocks)
                return fail(QCoreApplication::translate("kestro::StockFile", "用紙が %1 より多くあります.")
                                .arg(kMaxUserStocks));
            {
                std::optional<UserStockDefinition> stock = ReadStock(xml.attributes(), error);
                if (!stock)
                    return fail(error);
                if (const std::optional<StockFault> fault = CheckUserStock(*stock, names))
                    return fail(QStringLiteral("\"%1\": %2").arg(stock->name, fault->message));
                names.push_back(stock->name);
                stocks.push_back(std::move(*stock));
            }
            // A stock holds nothing.
            if (xml.readNext() != QXmlStreamReader::EndElement)
                return fail(QCoreApplication::translate("kestro::StockFile", "<stock> の中に何か書かれています."));
            break;
        default:
            break;
        }
    }
    // The loop also ends when the XML is broken, because atEnd is true after an error. Without
    // this test a file cut off halfway would pass with the stocks that stood before the cut.
    if (xml.hasError())
        return fail(xml.errorString());
    if (!root)
        return fail(QCoreApplication::translate("kestro::StockFile", "ユーザー定義の用紙のファイルではありません."));
    return {std::move(stocks), QString()};
}

// Equal lists give equal bytes. WriteStocksFile relies on this when it compares two runs, and Save
// when it keeps the bytes to recognise its own file later. The values are not checked here.
QByteArray StocksFileBytes(const std::vector<UserStockDefinition>& stocks)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    // The line breaks and indents this adds between elements reach ParseStocks as tokens of their
    // own, which its default branch passes over.
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(kRoot);
    xml.writeAttribute(QStringLiteral("version"), QString::number(kStocksFileVersion));
    for (const UserStockDefinition& d : stocks) {
        xml.writeEmptyElement(kStock);
        xml.writeAttribute(QStringLiteral("name"), d.name);
        const auto paper = std::ranges::find(kPaperNames, d.paper, &PaperName::kind);
        xml.writeAttribute(QStringLiteral("paper"), QLatin1String(paper->name));
        // The size written is the one PaperSizeOf gives, whatever the two members hold. A stock
        // can thus come back from the file with another width and height than it had in memory,
        // which is why WriteStocksFile compares bytes and names, not whole stocks.
        const PaperSize size = PaperSizeOf(d);
        UserStockDefinition sized = d;
        sized.paperWidth = size.width;
        sized.paperHeight = size.height;
        for (const Length& length : kLengths)
            xml.writeAttribute(QLatin1String(length.name), QString::number(sized.*length.field));
        for (const Switch& flag : kSwitches)
            xml.writeAttribute(QLatin1String(flag.name), d.*flag.field ? QStringLiteral("yes") : QStringLiteral("no"));
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Reading can change the disk: a file that cannot be taken is renamed. Once that has worked, a
// second call finds nothing at the path and reports an empty list without damage, so the caller
// has to use the first result.
StocksFileRead ReadStocksFile(const QString& path)
{
    StocksFileRead read;
    // QFileInfo::exists follows links, so a link whose target is gone looks like a missing file.
    // The second test sends such a link on to be read and, when that fails, set aside.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return read;
    QString error;
    // One byte beyond the limit tells a file that is too large.
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxStocksFileBytes + 1, error);
    StocksParse parse;
    if (bytes)
        parse = ParseStocks(*bytes);
    else
        parse.error = error;
    if (parse.stocks) {
        read.stocks = std::move(*parse.stocks);
        return read;
    }
    read.damaged = true;
    read.reason = parse.error;
    const QString keptAs = SetAsidePath(path);
    // keptAs stays empty when the rename fails; StocksSetAsideMessage chooses its text by that.
    if (QDir().rename(path, keptAs))
        read.keptAs = keptAs;
    return read;
}

// Three tests come before the disk is touched: the number of stocks, whether the bytes parse, and
// whether they parse back to the same thing.
std::optional<QString> WriteStocksFile(const QString& path, const std::vector<UserStockDefinition>& stocks)
{
    if (int(stocks.size()) > kMaxUserStocks)
        return FileMessage(path, QCoreApplication::translate("kestro::StockFile",
                                                             "ユーザー定義の用紙は %1 件までです (%2 件あります).")
                                     .arg(kMaxUserStocks)
                                     .arg(stocks.size()));
    // Only what the reader takes back as it is written: a file the next start would set aside is never written.
    const QByteArray bytes = StocksFileBytes(stocks);
    const StocksParse back = ParseStocks(bytes);
    if (!back.stocks)
        return FileMessage(path, back.error);
    // The two comparisons catch different losses. A character dropped while writing would be
    // missing from both runs of bytes, which would then agree; only the names show that the stock
    // came back under another one.
    if (StocksFileBytes(*back.stocks) != bytes ||
        !std::ranges::equal(*back.stocks, stocks, {}, &UserStockDefinition::name, &UserStockDefinition::name))
        return FileMessage(
            path, QCoreApplication::translate("kestro::StockFile", "ファイルに書けない文字が用紙の名前にあります."));
    QDir().mkpath(QFileInfo(path).path());
    return SaveAtomically(path, bytes);
}

// A three-way merge in two passes: the first follows the order of theirs, the second appends what
// only mine has. With base A, B, with mine a changed A and a new C, and with theirs A, B and a new
// D, the result is the changed A, D, C: B was deleted in mine and is unchanged in theirs. A
// renamed stock counts as one deleted and one new. The result can be longer than either list, so
// the limit is left to WriteStocksFile.
std::vector<UserStockDefinition> MergeStocks(const std::vector<UserStockDefinition>& base,
                                             const std::vector<UserStockDefinition>& mine,
                                             const std::vector<UserStockDefinition>& theirs)
{
    // Gives a pointer into the list itself, valid while that list is not changed, or nullptr when
    // no stock has the name.
    const auto find = [](const std::vector<UserStockDefinition>& list,
                         const QString& name) -> const UserStockDefinition* {
        const auto found = std::ranges::find(list, name, &UserStockDefinition::name);
        return found == list.end() ? nullptr : &*found;
    };
    std::vector<UserStockDefinition> merged;
    for (const UserStockDefinition& t : theirs) {
        const UserStockDefinition* b = find(base, t.name);
        // Theirs is taken only where mine still equals base. When both sides changed the stock, or
        // both added one of that name, mine is kept.
        if (const UserStockDefinition* m = find(mine, t.name))
            merged.push_back(b && *b == *m ? t : *m);
        else if (!b || !(*b == t)) // deleted here, but changed there: theirs stays
            merged.push_back(t);
    }
    for (const UserStockDefinition& m : mine) {
        const UserStockDefinition* b = find(base, m.name);
        // A stock of mine that equals its base and is absent from theirs was deleted there, and is
        // left out.
        if (!find(theirs, m.name) && (!b || !(*b == m))) // new here, or changed here and deleted there
            merged.push_back(m);
    }
    return merged;
}

// For a read that reports damage; the text speaks of a broken file whatever the flag says.
QString StocksSetAsideMessage(const StocksFileRead& read, const QString& path)
{
    const QString kept =
        read.keptAs.isEmpty()
            ? QCoreApplication::translate(
                  "kestro::StockFile",
                  "ユーザー定義の用紙のファイル「%1」が壊れているか、このバージョンでは読めない形式です. "
                  "別の名前で残すこともできませんでした.")
                  .arg(QDir::toNativeSeparators(path))
            : QCoreApplication::translate(
                  "kestro::StockFile",
                  "ユーザー定義の用紙のファイルが壊れているか、このバージョンでは読めない形式のため、"
                  "「%1」という名前で残しました.")
                  .arg(QDir::toNativeSeparators(read.keptAs));
    return kept + QStringLiteral("\n(") + read.reason + QStringLiteral(")\n\n") +
           QCoreApplication::translate("kestro::StockFile", "組み込みのラベル用紙はそのまま使えます.");
}

// The catalogue is held by reference and has to outlive the library. The list stays empty until
// Load or Save fills it.
UserStockLibrary::UserStockLibrary(StockCatalogue& catalogue, QString path)
    : m_catalogue(catalogue)
    , m_path(std::move(path))
{
}

// Takes the raw bytes without parsing or moving the file. Both a missing file and one that cannot
// be read give no bytes; readable tells them apart, true for the first and false for the second.
UserStockLibrary::FileState UserStockLibrary::ReadState() const
{
    if (!QFileInfo::exists(m_path) && !QFileInfo(m_path).isSymLink())
        return {true, std::nullopt};
    QString error;
    std::optional<QByteArray> bytes = ReadRegularFile(m_path, kMaxStocksFileBytes + 1, error);
    return {bytes.has_value(), std::move(bytes)};
}

StocksFileRead UserStockLibrary::Load()
{
    // Taken before ReadStocksFile, which may rename the file. Should the file change between the
    // two reads, the older bytes are remembered, so the next Save sees a difference and merges
    // instead of overwriting.
    const FileState state = ReadState();
    StocksFileRead read = ReadStocksFile(m_path);
    m_stocks = read.stocks;
    // After damage no bytes are remembered, which is also the state for a missing file. If the
    // damaged file could not be moved but can be read, the next Save sees it as changed and tries
    // again to set it aside.
    m_onDisk = read.damaged ? std::nullopt : state.bytes;
    InstallUserStocks(m_catalogue, m_stocks);
    return read;
}

// The list has to be made from stocks() as it stands, because m_stocks is the base of the merge.
// The members and the catalogue change only after the write has succeeded.
StocksSave UserStockLibrary::Save(std::vector<UserStockDefinition> stocks)
{
    StocksSave save;
    // Another window or program may have written the file since it was read here: its stocks stay, with this
    // list's changes made to them.
    if (const FileState state = ReadState(); state.readable && state.bytes != m_onDisk) {
        save.otherChanges = ReadStocksFile(m_path);
        // With a damaged file there is nothing to merge, and the list is written as it came.
        // Merging with its empty list would drop each stock that is unchanged since it was read.
        if (!save.otherChanges->damaged)
            stocks = MergeStocks(m_stocks, stocks, save.otherChanges->stocks);
    }
    if ((save.error = WriteStocksFile(m_path, stocks)))
        return save;
    // These are the bytes just written, as equal lists give equal bytes. They have to be made
    // before the next line moves the list away.
    m_onDisk = StocksFileBytes(stocks);
    m_stocks = std::move(stocks);
    InstallUserStocks(m_catalogue, m_stocks);
    return save;
}

// Collects on a copy of the library's list and saves once at the end, so the sheets taken are
// stored together or not at all.
StocksImport ImportTemplateFile(const QString& templateFile, UserStockLibrary& library)
{
    StocksImport import;
    const TemplateFileRead read = ReadLabelTemplateFile(templateFile);
    if (!read.error.isEmpty()) {
        import.error = FileMessage(templateFile, read.error);
        return import;
    }
    std::vector<UserStockDefinition> stocks = library.stocks();
    QStringList taken;
    QStringList refused;
    int overLimit = 0;
    for (const LabelTemplate& t : read.templates) {
        const QString shown = QStringLiteral("%1 %2 (%3, %4)").arg(t.brand, t.part, t.description, t.size);
        // One template at a time, so that each outcome can be put beside its own description. The
        // list grows from call to call, so a later template is checked against the names and the
        // room the earlier ones left.
        const TakenTemplates one = TakeTemplates({t}, stocks);
        // A template that finds the list full gets no line of its own; it only adds to this sum.
        overLimit += one.overLimit;
        // TakeTemplates puts the title before its reason. The section from field 1 on cuts it off
        // again, as shown already names the template: "B 1: too wide" becomes "too wide".
        if (one.taken)
            taken.append(QCoreApplication::translate("kestro::StockFile", "取り込みました: ") + shown);
        else if (!one.refused.isEmpty())
            refused.append(QCoreApplication::translate("kestro::StockFile", "取り込めません: ") + shown +
                           QStringLiteral(": ") + one.refused.value(0).section(QStringLiteral(": "), 1, -1));
    }
    const QString full = OverLimitText({int(taken.size()), {}, overLimit});
    // Nothing is left to store, so the library is not touched; the reasons go into error and lines
    // stays empty.
    if (taken.isEmpty()) {
        import.error =
            FileMessage(templateFile, QCoreApplication::translate("kestro::StockFile", "取り込める用紙がありません."));
        for (const QString& line : std::as_const(refused) + (full.isEmpty() ? QStringList() : QStringList{full}))
            import.error += u'\n' + line;
        return import;
    }
    // What was taken is told only once it is stored.
    const StocksSave save = library.Save(std::move(stocks));
    import.lines = refused;
    if (save.error) {
        import.error = *save.error;
        return import;
    }
    import.taken = int(taken.size());
    import.lines = taken + refused;
    if (!full.isEmpty())
        import.lines.append(full);
    return import;
}

} // namespace kestro
