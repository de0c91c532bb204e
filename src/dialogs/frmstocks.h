// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stocks/userstock.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace kestro {

class FileDialogService;
class MessageBoxService;
class UserStockLibrary;

// A picture of a user's sheet to scale: the paper, and every label numbered in the order the program counts them.
// Labels that leave the paper are drawn in red.
class StockPicture : public QWidget {
    Q_OBJECT
public:
    explicit StockPicture(QWidget* parent = nullptr);
    void setDefinition(const UserStockDefinition& definition);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    UserStockDefinition m_definition;
};

// The form of one of the user's stocks, with a live picture; "確定" refuses a sheet that cannot be, naming the field.
class frmStockEdit : public QDialog {
    Q_OBJECT
public:
    // `takenNames` are the names of the user's other stocks.
    frmStockEdit(QWidget* owner, const UserStockDefinition& definition, std::vector<QString> takenNames,
                 MessageBoxService& messages);

    UserStockDefinition definition() const;

private:
    void showDefinition();
    void confirm();
    QWidget* fieldWidget(StockField field) const;

    std::vector<QString> m_takenNames;
    MessageBoxService& m_messages;
    QLineEdit* txtName;
    QComboBox* cmbPaper;
    QDoubleSpinBox* spnPaperWidth;
    QDoubleSpinBox* spnPaperHeight;
    QDoubleSpinBox* spnLabelWidth;
    QDoubleSpinBox* spnLabelHeight;
    QDoubleSpinBox* spnCorner;
    QSpinBox* spnColumns;
    QSpinBox* spnRows;
    QDoubleSpinBox* spnX0;
    QDoubleSpinBox* spnY0;
    QDoubleSpinBox* spnDx;
    QDoubleSpinBox* spnDy;
    QCheckBox* chkRuledLines;
    QCheckBox* chkCuttingLines;
    StockPicture* picSheet;
    QLabel* lblProblem;
};

// What the stocks dialog reaches beyond itself: the messages, the import of template files chosen in a file
// dialog, which adds the stocks taken to the list given, and the stock of the open sheet.
struct StocksDialogServices {
    MessageBoxService& messages;
    FileDialogService& fileDialogs;
    std::function<void(QWidget* owner, std::vector<UserStockDefinition>& stocks)> importTemplates;
    QString sheetStock;
};

// The list of the user's stocks with 追加, 編集, 複製, 削除 and 読み込む; only "確定" and "更新" write the list, and
// closing it otherwise asks before its changes are dropped. Enter on a stock edits it.
class frmStocks : public QDialog {
    Q_OBJECT
public:
    frmStocks(QWidget* owner, UserStockLibrary& library, StocksDialogServices services);

    void reject() override;

    const std::vector<UserStockDefinition>& stocks() const { return m_stocks; }
    // Whether the list was written at least once.
    bool saved() const { return m_saved; }

    // The forms this dialog opens, for the tests to fill in.
    std::function<int(frmStockEdit&)> runForm = [](frmStockEdit& form) { return form.exec(); };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList(int current);
    std::vector<QString> namesBut(int index) const;
    void edit(int index);
    void copy();
    void remove();
    bool apply();

    UserStockLibrary& m_library;
    StocksDialogServices m_services;
    std::vector<UserStockDefinition> m_stocks;
    bool m_saved = false;
    QListWidget* lstStocks;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdCopy;
    QPushButton* cmdDelete;
    QPushButton* cmdImport;
};

// Opens the stocks dialog over the owner; true when the list was written, so the sheet may have to be redrawn.
bool OpenStocksDialog(QWidget* owner, UserStockLibrary& library, const StocksDialogServices& services);

} // namespace kestro
