// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/stockslocation.h"
#include "stocks/userstock.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kestro {

// No real stocks file comes near this size; a larger one is taken as damaged.
inline constexpr qint64 kMaxStocksFileBytes = 1024 * 1024;
inline constexpr int kStocksFileVersion = 1;

// The stocks in the file's bytes, each checked as the form checks it; nothing with the reason when the bytes are no
// stocks file of this version, or hold a stock that could not be made in the form.
struct StocksParse {
    std::optional<std::vector<UserStockDefinition>> stocks;
    QString error;
};
StocksParse ParseStocks(QByteArrayView bytes);

QByteArray StocksFileBytes(const std::vector<UserStockDefinition>& stocks);

// What reading the file found. A file that is missing holds no stocks and is no fault; one that cannot be taken is
// moved out of the way (keptAs; empty when it could not be moved) and the program goes on with the products only.
struct StocksFileRead {
    std::vector<UserStockDefinition> stocks;
    bool damaged = false;
    QString reason; // why it was not taken
    QString keptAs;
};
StocksFileRead ReadStocksFile(const QString& path);

// Writes the stocks atomically, making the folder when needed; the message of a failure, naming the file, nullopt
// once written. Refused without writing: more than kMaxUserStocks stocks, or anything the reader would not take back
// exactly as it is.
std::optional<QString> WriteStocksFile(const QString& path, const std::vector<UserStockDefinition>& stocks);

// The stocks another window or program wrote (`theirs`) with the changes that turned `base` into `mine`, stocks
// matched by name: a stock changed in `mine` takes its place, one deleted there leaves unless `theirs` changed it,
// and the new ones of `mine` follow in their order.
std::vector<UserStockDefinition> MergeStocks(const std::vector<UserStockDefinition>& base,
                                             const std::vector<UserStockDefinition>& mine,
                                             const std::vector<UserStockDefinition>& theirs);

// The message that tells a stocks file set aside, once, on the start that moved it away.
QString StocksSetAsideMessage(const StocksFileRead& read, const QString& path);

// How a save went: the message of a failure, naming the file; and what the file held when another window or
// program had written it since it was read here.
struct StocksSave {
    std::optional<QString> error;
    std::optional<StocksFileRead> otherChanges;
};

// The user's stocks as the program holds them: read from their file and written back to it, and always the ones
// the catalogue lists after the products.
class UserStockLibrary {
public:
    UserStockLibrary(StockCatalogue& catalogue, QString path);

    const QString& path() const { return m_path; }
    const std::vector<UserStockDefinition>& stocks() const { return m_stocks; }

    // Reads the file and installs what it holds; an empty list when it is missing or damaged.
    StocksFileRead Load();
    // Writes the list and installs it. When the file changed since it was read here, the list's changes are made to
    // what it holds now (MergeStocks) and that is written; a damaged file is set aside first. On a failure nothing
    // changes.
    StocksSave Save(std::vector<UserStockDefinition> stocks);

private:
    struct FileState {
        bool readable;
        std::optional<QByteArray> bytes; // nullopt for a missing file
    };
    FileState ReadState() const;

    StockCatalogue& m_catalogue;
    QString m_path;
    std::vector<UserStockDefinition> m_stocks;
    std::optional<QByteArray> m_onDisk; // the file as it was last read or written here
};

// Adds every sheet of a template file to the library and writes it. `lines` has one line per template refused, with
// the reason, and, once they are stored, one per template taken; `error` when the file could not be read, has no
// sheet to take (with the reasons) or the stocks could not be written.
struct StocksImport {
    QStringList lines;
    int taken = 0;
    QString error;
};
StocksImport ImportTemplateFile(const QString& templateFile, UserStockLibrary& library);

} // namespace kestro
