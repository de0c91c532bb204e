// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/userstock.h"
#include "platform/stockslocation.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kestro {

// No real stocks file comes near this size; a larger one is taken as damaged.
inline constexpr qint64 kMaxStocksFileBytes = 1024 * 1024;
inline constexpr int kMaxUserStocks = 500;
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

// Writes the stocks atomically, making the folder when needed; the system's description of a failure, nullopt once
// written.
std::optional<QString> WriteStocksFile(const QString& path, const std::vector<UserStockDefinition>& stocks);

// The message that tells a stocks file set aside, once, on the start that moved it away.
QString StocksSetAsideMessage(const StocksFileRead& read, const QString& path);

// The user's stocks as the program holds them: read from their file and written back to it, and always the ones
// the catalogue lists after the products.
class UserStockLibrary {
public:
    explicit UserStockLibrary(QString path);

    const QString& path() const { return m_path; }
    const std::vector<UserStockDefinition>& stocks() const { return m_stocks; }

    // Reads the file and installs what it holds; an empty list when it is missing or damaged.
    StocksFileRead Load();
    // Writes the list and installs it; on a failure nothing changes and the system's description comes back.
    std::optional<QString> Save(std::vector<UserStockDefinition> stocks);

private:
    QString m_path;
    std::vector<UserStockDefinition> m_stocks;
};

// Adds every sheet of a template file to the library and writes it: one line per template, taken or refused with
// the reason, in `lines`; `error` when the file could not be read or the stocks not written.
struct StocksImport {
    QStringList lines;
    int taken = 0;
    QString error;
};
StocksImport ImportTemplateFile(const QString& templateFile, UserStockLibrary& library);

} // namespace kestro
