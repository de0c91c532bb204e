// SPDX-License-Identifier: GPL-3.0-or-later
#include "stocks/templateimport.h"

#include "base/units.h"
#include "platform/regularfile.h"

#include <QCoreApplication>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <map>

namespace kestro {

namespace {

// Reads an XML file of label templates and turns each template that is one plain grid of
// rectangles into a user stock, or says why it cannot be one. ParseLabelTemplates first collects
// the raw values in document order, then fills in what a template takes from an earlier one and
// hands it to Resolve. Resolve finds the paper, the grid and faults in the geometry, in that
// order. Lengths are hundredths of a millimetre once Length has read them, and are rounded to
// whole ones only for the definition. A fault in one template refuses that template; a fault in
// the file itself gives no templates at all. TakeTemplates adds the accepted ones to the user's
// list.
constexpr int kMaxDepth = 32;
constexpr int kMaxLayouts = 64;
// In hundredths this is 1000000, so a single length fits an int with room to spare. Sums over many
// labels are made in double or qint64.
constexpr double kMaxLengthMm = 10000;
// The lengths of the format's own files are rounded: labels that overlap by up to 0.05 mm are meant to touch.
constexpr int kOverlapTolerance = 5;

// A length of the format: a number with pt, in, mm, cm or pc; no unit means points. In hundredths of a millimetre.
std::optional<double> Length(QStringView text)
{
    text = text.trimmed();
    struct Unit {
        const char* name;
        double millimetres;
    };
    static constexpr Unit kUnits[] = {{"pt", MillimetresFromPoints(1)},
                                      {"in", kMillimetresPerInch},
                                      {"mm", 1},
                                      {"cm", 10},
                                      {"pc", MillimetresFromPoints(12)}};
    // Stays in force when no unit is found: "72" and "72pt" are the same length.
    double scale = MillimetresFromPoints(1);
    for (const Unit& unit : kUnits) {
        if (text.endsWith(QLatin1String(unit.name))) {
            scale = unit.millimetres;
            // Every unit in the table has two letters, which this relies on.
            text.chop(2);
            break;
        }
    }
    bool number = false;
    const double value = text.trimmed().toDouble(&number);
    if (!number || !std::isfinite(value) || value < 0 || value * scale > kMaxLengthMm)
        return std::nullopt;
    // "0.5in" gives 0.5 * 25.4 * 100 = 1270.
    return value * scale * 100;
}

// A block of nx by ny labels with its first corner at x0, y0 and the steps dx and dy from corner
// to corner. A template can have several, which OneGrid joins.
struct Layout {
    int nx = 0;
    int ny = 0;
    double x0 = 0;
    double y0 = 0;
    double dx = 0;
    double dy = 0;
};

// What one Template element says, before its equiv is resolved.
struct RawTemplate {
    // What the caller gets to see. Resolve works on a copy of it, so this one stays without a
    // result.
    LabelTemplate shown;
    QString equiv;
    QString paperId;
    std::optional<double> paperWidth;
    std::optional<double> paperHeight;
    QString shape; // the element name of the label, empty when none
    // Counts each label element, while the members around it keep the last one only. Resolve goes
    // on only when the count is 1.
    int shapes = 0;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<double> round;
    std::vector<Layout> layouts;
    // Resolve reports this before it looks at anything else. A later fault replaces an earlier
    // one.
    QString fault; // a value that is no length or count
};

// Takes 1 to 10000. Zero is refused, so a layout has at least one label.
std::optional<int> Count(QStringView text)
{
    bool number = false;
    const int value = text.trimmed().toInt(&number);
    if (!number || value < 1 || value > 10000)
        return std::nullopt;
    return value;
}

// The distinct values, each at most one hundredth apart from its neighbour merged.
std::vector<double> Distinct(std::vector<double> values)
{
    std::ranges::sort(values);
    std::vector<double> distinct;
    for (const double v : values) {
        // The measure is the last value kept, not the last one seen: 0, 0.8 and 1.6 give 0 and
        // 1.6.
        if (distinct.empty() || v - distinct.back() > 1)
            distinct.push_back(v);
    }
    return distinct;
}

bool EvenlySpaced(const std::vector<double>& values)
{
    // One or two values are evenly spaced by nature, so the test starts with the third. Each gap
    // may differ from the first one by one hundredth.
    for (std::size_t i = 2; i < values.size(); ++i) {
        if (std::abs((values[i] - values[i - 1]) - (values[1] - values[0])) > 1)
            return false;
    }
    return true;
}

// Every label corner of every layout, when together they are one full grid: columns, rows, first corner, pitch.
std::optional<UserStockDefinition> OneGrid(const std::vector<Layout>& layouts, QString& refusal)
{
    // Lays out the corners of all layouts and looks at them as one set. Two layouts of one column
    // and five rows, at x0 1000 and 6000 with the same rows, give two distinct x and five distinct
    // y; 10 corners = 2 * 5, so they are one grid of 2 columns with dx 5000.
    std::vector<std::pair<double, double>> corners;
    for (const Layout& layout : layouts) {
        // Tested before the corners are made and in 64 bits, since a single layout can ask for
        // 10000 by 10000. The limit also bounds the comparison of all pairs below.
        if (qint64(layout.nx) * layout.ny + qint64(corners.size()) > kMaxUserStockLabels) {
            refusal = QCoreApplication::translate("kestro::TemplateImport", "ラベルが %1 枚より多くあります.")
                          .arg(kMaxUserStockLabels);
            return std::nullopt;
        }
        for (int r = 0; r < layout.ny; ++r) {
            for (int c = 0; c < layout.nx; ++c)
                corners.emplace_back(layout.x0 + c * layout.dx, layout.y0 + r * layout.dy);
        }
    }
    std::vector<double> xs;
    std::vector<double> ys;
    for (const auto& [x, y] : corners) {
        xs.push_back(x);
        ys.push_back(y);
    }
    xs = Distinct(xs);
    ys = Distinct(ys);
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1; };
    bool complete = EvenlySpaced(xs) && EvenlySpaced(ys) && corners.size() == xs.size() * ys.size();
    // The right number of corners is not enough: one place used twice and another left empty gives
    // the same count. Only when no two corners coincide is every place of the grid filled once.
    for (std::size_t i = 0; complete && i < corners.size(); ++i) {
        for (std::size_t j = i + 1; complete && j < corners.size(); ++j)
            complete = !(near(corners[i].first, corners[j].first) && near(corners[i].second, corners[j].second));
    }
    if (!complete) {
        refusal = QCoreApplication::translate("kestro::TemplateImport", "複数の配置が一つの格子になりません.");
        return std::nullopt;
    }
    // Only the grid is filled in here; Resolve copies these members into the definition that has
    // the paper.
    UserStockDefinition d;
    d.columns = int(xs.size());
    d.rows = int(ys.size());
    d.x0 = int(std::lround(xs.front()));
    d.y0 = int(std::lround(ys.front()));
    // A single column has no pitch to measure. Resolve replaces this 0 with the label width.
    d.dx = xs.size() > 1 ? int(std::lround(xs[1] - xs[0])) : 0;
    d.dy = ys.size() > 1 ? int(std::lround(ys[1] - ys[0])) : 0;
    return d;
}

QString Millimetres(double hundredths)
{
    // Six significant digits without trailing zeros: 21590 gives "215.9".
    return QString::number(hundredths / 100, 'g', 6);
}

// The papers the format names by an id alone, in hundredths of a millimetre.
struct NamedPaper {
    const char* id;
    int width;
    int height;
};
// B4 and B5 are the ISO sizes, 250 × 353 and 176 × 250 mm. The B5 that PaperName shows in the
// stock list is 182 × 257 mm, so the two must not be mixed up.
constexpr NamedPaper kNamedPapers[] = {
    {"A3", 29700, 42000},       {"A4", 21000, 29700},    {"A5", 14800, 21000},        {"A6", 10500, 14800},
    {"B4", 25000, 35300},       {"B5", 17600, 25000},    {"US-Letter", 21590, 27940}, {"Letter", 21590, 27940},
    {"US-Legal", 21590, 35560}, {"Legal", 21590, 35560},
};

// The paper of the template: one of the program's own papers when its size is one of theirs, any other size as a
// paper of that size; the template's own width and height come before what its id names.
std::optional<UserStockDefinition> Paper(const RawTemplate& t, QString& size, QString& refusal)
{
    std::optional<double> width = t.paperWidth;
    std::optional<double> height = t.paperHeight;
    // Both sides have to come from one source. With only one of them given, the pair of the id
    // replaces both.
    if (!width || !height) {
        const auto named = std::ranges::find_if(
            kNamedPapers, [&t](const NamedPaper& paper) { return t.paperId == QLatin1String(paper.id); });
        if (named == std::end(kNamedPapers)) {
            refusal =
                t.paperId == QLatin1String("Other")
                    ? QCoreApplication::translate("kestro::TemplateImport", "用紙の width か height がありません.")
                    : QCoreApplication::translate("kestro::TemplateImport",
                                                  "用紙 \"%1\" の大きさがわかりません (width と height がありません).")
                          .arg(t.paperId);
            return std::nullopt;
        }
        width = named->width;
        height = named->height;
    }
    UserStockDefinition d;
    d.paper = PaperKind::Custom;
    d.paperWidth = int(std::lround(*width));
    d.paperHeight = int(std::lround(*height));
    // For "Other" the id tells the user nothing, so the measured size is shown in its place.
    if (t.paperId == QLatin1String("Other"))
        size = Millimetres(*width) + QCoreApplication::translate("kestro::TemplateImport", " × ") +
               Millimetres(*height) + QStringLiteral(" mm");
    // A paper counts as a named one when both sides are within 0.1 mm, which leaves room for sizes
    // rounded to points: 595 pt are 20990, 10 short of the 21000 of A4. The sides are compared in
    // order, so a sheet lying on its side stays Custom.
    for (const PaperKind named : {PaperKind::A4, PaperKind::B5, PaperKind::Letter}) {
        UserStockDefinition candidate;
        candidate.paper = named;
        const PaperSize paper = PaperSizeOf(candidate);
        if (std::abs(paper.width - d.paperWidth) <= 10 && std::abs(paper.height - d.paperHeight) <= 10)
            d.paper = named;
    }
    return d;
}

// Why the sheet cannot be printed, in the words of the file; labels that overlap by no more than the rounding of
// the format's own files are taken at their pitch.
std::optional<QString> GeometryFault(UserStockDefinition& d)
{
    const auto overlap = [](int pitch, int& size, const char* pitchName,
                            const char* sizeName) -> std::optional<QString> {
        // A small overlap is removed by shrinking the label, which is why size is a reference.
        // With a pitch of 5000, a label of 5004 becomes 5000 and one of 5006 is refused.
        if (size - pitch > kOverlapTolerance)
            return QCoreApplication::translate("kestro::TemplateImport",
                                               "ラベルが重なります: %1 (%2 mm) が %3 (%4 mm) より小さくなっています.")
                .arg(QLatin1String(pitchName), Millimetres(pitch), QLatin1String(sizeName), Millimetres(size));
        size = std::min(size, pitch);
        return std::nullopt;
    };
    // Length lets zero through, and a tiny length rounds to zero, so both are caught here.
    if (d.labelWidth <= 0 || d.labelHeight <= 0)
        return QCoreApplication::translate("kestro::TemplateImport", "ラベルの %1 が 0 です.")
            .arg(d.labelWidth <= 0 ? QStringLiteral("width") : QStringLiteral("height"));
    // A single column has no neighbour it could overlap.
    if (d.columns > 1) {
        if (auto fault = overlap(d.dx, d.labelWidth, "dx", "width"))
            return fault;
    }
    if (d.rows > 1) {
        if (auto fault = overlap(d.dy, d.labelHeight, "dy", "height"))
            return fault;
    }
    // For a named paper this is the program's own size, not the slightly different one the file
    // may have given.
    const PaperSize paper = PaperSizeOf(d);
    // The shorter side is held to the lower limit and the longer to the upper, so the orientation
    // does not matter.
    if (std::min(paper.width, paper.height) < kMinPaperSide || std::max(paper.width, paper.height) > kMaxPaperSide)
        return QCoreApplication::translate("kestro::TemplateImport",
                                           "用紙 (%1 × %2 mm) に印刷できません. 用紙の辺は %3 mm から %4 mm までです.")
            .arg(Millimetres(paper.width), Millimetres(paper.height), Millimetres(kMinPaperSide),
                 Millimetres(kMaxPaperSide));
    // A label may end exactly at the edge of the paper. The word in edge arrives untranslated,
    // only marked for translation at the calls, and is translated here.
    const auto offPaper = [](qint64 end, int side, const char* formula, const char* edge) -> std::optional<QString> {
        if (end <= side)
            return std::nullopt;
        return QCoreApplication::translate("kestro::TemplateImport",
                                           "ラベルが用紙からはみ出します: %1 = %2 mm が用紙の%3 %4 mm を越えています.")
            .arg(QLatin1String(formula), Millimetres(double(end)),
                 QCoreApplication::translate("kestro::TemplateImport", edge), Millimetres(side));
    };
    // Comes after the overlap tests, so it counts with the shrunken label. With x0 500, three
    // columns, dx 7000 and width 6800 the end is 500 + 14000 + 6800 = 21300, which is too much for
    // a paper 21000 wide.
    if (auto fault = offPaper(d.x0 + qint64(d.columns - 1) * d.dx + d.labelWidth, paper.width,
                              "x0 + (nx - 1) * dx + width", QT_TRANSLATE_NOOP("kestro::TemplateImport", "幅")))
        return fault;
    return offPaper(d.y0 + qint64(d.rows - 1) * d.dy + d.labelHeight, paper.height, "y0 + (ny - 1) * dy + height",
                    QT_TRANSLATE_NOOP("kestro::TemplateImport", "高さ"));
}

// Sets the size shown and then either a stock or a refusal; the first test that fails returns. The
// order matters, because the later steps dereference the width and height and use the layouts that
// the earlier ones made sure of.
void Resolve(const RawTemplate& t, LabelTemplate& out)
{
    out.size = t.paperId;
    if (!t.fault.isEmpty()) {
        out.refusal = t.fault;
        return;
    }
    if (t.shapes == 0) {
        out.refusal = QCoreApplication::translate("kestro::TemplateImport", "ラベルの形がありません.");
        return;
    }
    if (t.shapes > 1) {
        out.refusal = QCoreApplication::translate("kestro::TemplateImport", "ラベルの形が複数あります.");
        return;
    }
    // Built at the first template that gets this far and kept from then on, so a translator has to
    // be installed before that for these texts to be translated.
    static const std::map<QString, QString> kShapes{
        {QStringLiteral("Label-round"), QCoreApplication::translate("kestro::TemplateImport", "丸いラベルです.")},
        {QStringLiteral("Label-ellipse"), QCoreApplication::translate("kestro::TemplateImport", "楕円のラベルです.")},
        {QStringLiteral("Label-cd"), QCoreApplication::translate("kestro::TemplateImport", "CD や DVD のラベルです.")},
        {QStringLiteral("Label-continuous"),
         QCoreApplication::translate("kestro::TemplateImport", "連続紙のラベルです.")},
        {QStringLiteral("Label-path"), QCoreApplication::translate("kestro::TemplateImport", "自由な形のラベルです.")},
    };
    if (t.shape != QLatin1String("Label-rectangle")) {
        const auto known = kShapes.find(t.shape);
        out.refusal =
            known != kShapes.end()
                ? known->second
                : QCoreApplication::translate("kestro::TemplateImport", "知らない形 \"%1\" のラベルです.").arg(t.shape);
        return;
    }
    if (!t.width || !t.height) {
        out.refusal = QCoreApplication::translate("kestro::TemplateImport", "ラベルの幅か高さがありません.");
        return;
    }
    if (t.layouts.empty()) {
        out.refusal = QCoreApplication::translate("kestro::TemplateImport", "ラベルの配置がありません.");
        return;
    }
    QString refusal;
    std::optional<UserStockDefinition> d = Paper(t, out.size, refusal);
    // The grid is looked for only once the paper is known. A grid therefore implies a paper, which
    // the dereferences of d below rely on; without one, refusal holds the reason of whichever step
    // failed.
    std::optional<UserStockDefinition> grid = d ? OneGrid(t.layouts, refusal) : std::nullopt;
    if (!grid) {
        out.refusal = refusal;
        return;
    }
    d->columns = grid->columns;
    d->rows = grid->rows;
    d->x0 = grid->x0;
    d->y0 = grid->y0;
    // A single column or row takes its label size as the pitch, which the form shows.
    d->labelWidth = int(std::lround(*t.width));
    d->labelHeight = int(std::lround(*t.height));
    d->dx = grid->columns > 1 ? grid->dx : d->labelWidth;
    d->dy = grid->rows > 1 ? grid->dy : d->labelHeight;
    if (const std::optional<QString> fault = GeometryFault(*d)) {
        out.refusal = *fault;
        return;
    }
    // A corner radius can be at most half the shorter side: a label of 3000 by 1000 with round 800
    // gets 500. This follows GeometryFault, which may have made the label smaller.
    d->cornerRadius = std::min(int(std::lround(t.round.value_or(0))), std::min(d->labelWidth, d->labelHeight) / 2);
    d->name = out.brand + u' ' + out.part;
    // No names are passed, so only the stock itself is judged. Whether its name fits into the
    // user's list is decided in TakeTemplates.
    if (const std::optional<StockFault> fault = CheckUserStock(*d, {})) {
        out.refusal = fault->message;
        return;
    }
    out.stock = d;
}

} // namespace

TemplateFileRead ParseLabelTemplates(QByteArrayView bytes)
{
    if (bytes.size() > kMaxTemplateFileBytes)
        return {{}, QCoreApplication::translate("kestro::TemplateImport", "ファイルが大きすぎます.")};
    QXmlStreamReader xml(bytes.toByteArray());
    std::vector<RawTemplate> raw;
    // Points into raw while a template is open and is null between templates. Adding to raw may
    // move its elements, so the pointer is set anew after each one added.
    RawTemplate* current = nullptr;
    int depth = 0;
    bool root = false;
    const auto fail = [](const QString& why) { return TemplateFileRead{{}, why}; };
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            return fail(QCoreApplication::translate("kestro::TemplateImport", "文書型宣言や実体参照は使えません."));
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            // Depth 1 after the decrement means that a child of the root has just closed.
            if (depth == 1)
                current = nullptr;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        // Counted before any branch can use continue, so that start and end tags stay paired. The
        // root has depth 1, a template 2, its label 3 and a layout 4.
        if (++depth > kMaxDepth)
            return fail(QCoreApplication::translate("kestro::TemplateImport", "要素の入れ子が深すぎます."));
        const QStringView name = xml.name();
        const QXmlStreamAttributes a = xml.attributes();
        if (depth == 1) {
            if (name != QLatin1String("Glabels-templates"))
                return fail(QCoreApplication::translate("kestro::TemplateImport",
                                                        "ラベルのテンプレートのファイルではありません."));
            root = true;
        } else if (depth == 2 && name == QLatin1String("Template")) {
            if (int(raw.size()) >= kMaxTemplates)
                return fail(QCoreApplication::translate("kestro::TemplateImport", "テンプレートが %1 より多くあります.")
                                .arg(kMaxTemplates));
            RawTemplate& t = raw.emplace_back();
            t.shown.brand = a.value(QStringLiteral("brand")).toString().trimmed();
            t.shown.part = a.value(QStringLiteral("part")).toString().trimmed();
            // The translatable form "_description" is the one the format's own files use.
            t.shown.description =
                (a.hasAttribute(QStringLiteral("description")) ? a.value(QStringLiteral("description"))
                                                               : a.value(QStringLiteral("_description")))
                    .toString()
                    .trimmed();
            t.equiv = a.value(QStringLiteral("equiv")).toString().trimmed();
            t.paperId = a.value(QStringLiteral("size")).toString().trimmed();
            // A value that is no length leaves the member empty, just like a missing one, and
            // Paper then turns to the id.
            if (a.hasAttribute(QStringLiteral("width")))
                t.paperWidth = Length(a.value(QStringLiteral("width")));
            if (a.hasAttribute(QStringLiteral("height")))
                t.paperHeight = Length(a.value(QStringLiteral("height")));
            current = &t;
        } else if (current && depth == 3 && name.startsWith(QLatin1String("Label-"))) {
            ++current->shapes;
            current->shape = name.toString();
            current->width = Length(a.value(QStringLiteral("width")));
            current->height = Length(a.value(QStringLiteral("height")));
            // No round means square corners. A round that is no length stays empty and becomes a
            // fault below.
            current->round = a.hasAttribute(QStringLiteral("round")) ? Length(a.value(QStringLiteral("round")))
                                                                     : std::optional<double>(0);
            // Only a rectangle is held to its lengths. A fault on another shape would come first
            // in Resolve and hide the message that names the shape.
            if (name == QLatin1String("Label-rectangle") && (!current->width || !current->height || !current->round))
                current->fault =
                    QCoreApplication::translate("kestro::TemplateImport", "ラベルの大きさが正しい長さではありません.");
        } else if (current && depth == 4 && name == QLatin1String("Layout")) {
            if (int(current->layouts.size()) >= kMaxLayouts) {
                current->fault = QCoreApplication::translate("kestro::TemplateImport", "配置が多すぎます.");
                continue;
            }
            const std::optional<int> nx = Count(a.value(QStringLiteral("nx")));
            const std::optional<int> ny = Count(a.value(QStringLiteral("ny")));
            const std::optional<double> x0 = Length(a.value(QStringLiteral("x0")));
            const std::optional<double> y0 = Length(a.value(QStringLiteral("y0")));
            // A missing step counts as 0, which suits a single column. With nx 3 the three corners
            // would fall on one place, and OneGrid refuses them, as 3 corners are not 1 * 1.
            const std::optional<double> dx =
                a.hasAttribute(QStringLiteral("dx")) ? Length(a.value(QStringLiteral("dx"))) : std::optional<double>(0);
            const std::optional<double> dy =
                a.hasAttribute(QStringLiteral("dy")) ? Length(a.value(QStringLiteral("dy"))) : std::optional<double>(0);
            // A bad layout faults the whole template. Just leaving it out could give a smaller
            // sheet that looks right.
            if (!nx || !ny || !x0 || !y0 || !dx || !dy) {
                current->fault =
                    QCoreApplication::translate("kestro::TemplateImport", "配置の数か長さが正しくありません.");
                continue;
            }
            current->layouts.push_back({*nx, *ny, *x0, *y0, *dx, *dy});
        }
    }
    // Comes before the test for the root: a broken file may end before its root, and the reader's
    // own message with the line tells more.
    if (xml.hasError())
        return fail(QCoreApplication::translate("kestro::TemplateImport", "XML として読めません (%1 行目: %2).")
                        .arg(xml.lineNumber())
                        .arg(xml.errorString()));
    if (!root)
        return fail(
            QCoreApplication::translate("kestro::TemplateImport", "ラベルのテンプレートのファイルではありません."));

    TemplateFileRead read;
    read.templates.reserve(raw.size());
    // An equiv names an earlier template of the same brand; it takes that one's paper, shape and layouts.
    std::map<std::pair<QString, QString>, std::size_t> earlier;
    // Holds the templates after their equiv has been filled in, so chains work: when the third
    // names the second and the second the first, the third gets the first one's layouts through
    // the second.
    std::vector<RawTemplate> resolved;
    resolved.reserve(raw.size());
    for (RawTemplate t : raw) {
        if (!t.equiv.isEmpty()) {
            const auto found = earlier.find({t.shown.brand, t.equiv});
            if (found == earlier.end()) {
                t.fault =
                    QCoreApplication::translate("kestro::TemplateImport", "同じブランドの \"%1\" が前にありません.")
                        .arg(t.equiv);
            } else {
                const LabelTemplate own = t.shown;
                // Takes over the whole earlier template, its fault included, so a copy of a bad
                // one is refused for the same reason. Paper and shape given beside the equiv are
                // dropped; only the part and a description of its own are put back.
                t = resolved[found->second];
                t.shown.part = own.part;
                if (!own.description.isEmpty())
                    t.shown.description = own.description;
            }
        }
        // The result goes into a copy. A later equiv takes over t.shown and must not inherit this
        // template's stock or refusal.
        LabelTemplate shown = t.shown;
        Resolve(t, shown);
        // The index is the place t is about to get, so this has to come before the push_back,
        // which also moves t away. With a repeated brand and part, emplace keeps the first.
        earlier.emplace(std::pair{t.shown.brand, t.shown.part}, resolved.size());
        resolved.push_back(std::move(t));
        read.templates.push_back(std::move(shown));
    }
    return read;
}

TemplateFileRead ReadLabelTemplateFile(const QString& path)
{
    QString error;
    // The extra byte lets ParseLabelTemplates see that a file is over the limit.
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxTemplateFileBytes + 1, error);
    if (!bytes)
        return {{}, error};
    return ParseLabelTemplates(*bytes);
}

// Adds the chosen templates to stocks in order. Each one ends up taken, refused with a line, or
// counted as over the limit, so the three add up to the number chosen.
TakenTemplates TakeTemplates(const std::vector<LabelTemplate>& chosen, std::vector<UserStockDefinition>& stocks)
{
    TakenTemplates taken;
    for (const LabelTemplate& t : chosen) {
        const QString title = t.brand + u' ' + t.part;
        if (!t.stock) {
            taken.refused.append(title + QStringLiteral(": ") + t.refusal);
            continue;
        }
        // The loop goes on when the list is full, to count the rest: with room for 2 and 5 good
        // templates, 2 are taken and overLimit is 3. The test comes before the check of the stock,
        // so one that would be refused for its name counts here too.
        if (int(stocks.size()) >= kMaxUserStocks) {
            ++taken.overLimit;
            continue;
        }
        // Gathered anew each time, because the list grows in this loop: a second template of the
        // same name is checked against the first one just added.
        std::vector<QString> names;
        for (const UserStockDefinition& d : stocks)
            names.push_back(d.name);
        if (const std::optional<StockFault> fault = CheckUserStock(*t.stock, names)) {
            taken.refused.append(title + QStringLiteral(": ") + fault->message);
            continue;
        }
        stocks.push_back(*t.stock);
        ++taken.taken;
    }
    return taken;
}

QString OverLimitText(const TakenTemplates& taken)
{
    if (taken.overLimit == 0)
        return QString();
    return QCoreApplication::translate("kestro::TemplateImport",
                                       "ユーザー定義の用紙は %1 件までのため, ほかの %2 件は取り込めませんでした.")
        .arg(kMaxUserStocks)
        .arg(taken.overLimit);
}

} // namespace kestro
