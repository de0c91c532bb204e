// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include "base/numbertext.h"
#include "document/labeldocument.h"
#include "platform/gui/busycursor.h"
#include "platform/settingsstore.h"
#include "settings/appsettings.h"
#include "settings/defaultitemsettings.h"
#include "settings/legacymigration.h"
#include "settings/settingskeys.h"

#include <QCoreApplication>
#include <QDir>

namespace kestro {

namespace {

// Brings the settings in at start-up, offers to take over a legacy settings file, and writes the
// settings out at shutdown. ReadStartupSettings opens the store before it reads from it.
// MainIniSetup links the two migration functions: LegacyMigrationDue is true only while it is -1,
// and MigrateLegacySettings sets it to 0 once the matter is settled. What the user is told goes
// through the message service passed in.
QString MigrationQuestion()
{
    return QCoreApplication::translate(
               "kestro::Startup",
               "ウインドウズのフォルダに %1 の古いバージョン(16Bit版)の環境ファイルが見つかりました.\n\n"
               "この環境ファイルの情報を引き継ぎますか？")
        .arg(kProductTitle);
}

// Looked up at each call and not kept in a constant, so the text follows the translator installed
// at that moment.
QString MigratedText()
{
    return QCoreApplication::translate("kestro::Startup", "環境ファイルの情報を引き継ぎました.");
}
QString NotMigratedText()
{
    return QCoreApplication::translate("kestro::Startup", "環境ファイルの情報を引き継ぐことができませんでした.");
}
QString CreatedAnewText()
{
    return QCoreApplication::translate("kestro::Startup", "新規に作成しました.");
}
QString StoreSetAsideText()
{
    return QCoreApplication::translate("kestro::Startup", "設定ファイルが壊れていたため、「%1」という名前で残しました."
                                                          "\n\n"
                                                          "初めて起動したときの設定で始めます.");
}
QString StoreNotSetAsideText()
{
    return QCoreApplication::translate("kestro::Startup",
                                       "設定ファイル「%1」が壊れていて、別の名前で残すこともできませんでした."
                                       "\n\n"
                                       "初めて起動したときの設定で始めます. 今回の設定は保存されません.");
}
QString StoreRepairedText()
{
    return QCoreApplication::translate("kestro::Startup",
                                       "設定ファイルの一部が壊れていたため、元のファイルを「%1」という名前で残しました."
                                       "\n\n"
                                       "読み取れた設定はそのまま使い、そのほかは初めて起動したときの設定で始めます.");
}
QString StoreRepairedNotSetAsideText()
{
    return QCoreApplication::translate("kestro::Startup",
                                       "設定ファイル「%1」の一部が壊れていて、別の名前で残すこともできませんでした."
                                       "\n\n"
                                       "読み取れた設定で始めます. 今回の設定は保存されません.");
}
QString StoreNotWrittenText()
{
    return QCoreApplication::translate("kestro::Startup", "設定ファイル「%1」に書き込めないため、設定を保存できません."
                                                          "\n\n"
                                                          "今回変えた設定は次の起動に残りません.");
}

// A settings file that cannot be used as it stands is told once, on the start that moves it away.
void TellSetAsideStore(MessageBoxService& boxes, const SetAsideStoreFile& file)
{
    // A reason comes first in a box of its own, so the user may see two boxes in a row.
    if (!file.reason.isEmpty())
        ShowFileError(boxes, file.reason);
    boxes.show(SetAsideStoreNotice(file), kProductTitle, MessageButtons::Ok, MessageIcon::Exclamation);
}

} // namespace

QString SetAsideStoreNotice(const SetAsideStoreFile& file)
{
    // Two separate facts choose among four texts: whether a copy was kept (`keptAs` not empty) and
    // whether some settings could still be read (`keptSettings`).
    const QString& text = file.keptAs.isEmpty()
                              ? (file.keptSettings ? StoreRepairedNotSetAsideText() : StoreNotSetAsideText())
                              : (file.keptSettings ? StoreRepairedText() : StoreSetAsideText());
    // The name filled in is the copy's when there is one, otherwise that of the damaged file
    // itself.
    return text.arg(QDir::toNativeSeparators(file.keptAs.isEmpty() ? file.path : file.keptAs));
}

void ReadStartupSettings(const MainWindowServices& services, AppSettings& settings, LabelDocument& document,
                         WorkingCopies& working)
{
    SettingsStore& store = services.store;
    if (const auto setAside = store.Open(kProductTitle, kSettingsSection))
        TellSetAsideStore(services.messages, *setAside);
    // The handler refers to the message service itself and not to `services`, so the struct need
    // not outlast this call, but the service must last as long as the store can call the handler.
    store.SetWriteFailureHandler([&messages = services.messages](const QString& path) {
        messages.show(StoreNotWrittenText().arg(QDir::toNativeSeparators(path)), kProductTitle, MessageButtons::Ok,
                      MessageIcon::Exclamation);
    });
    // Set only after the box about a damaged file has been answered.
    BusyCursor busy;
    // The document is cleared before the settings calls that are handed it, so that clearing
    // cannot undo what they fill in. The first-run check comes before the read, so the read sees
    // the store already brought up to date.
    ClearDocument(document, working);
    FirstRunCheck(store, settings, document, services.screen);
    ReadSettings(store, settings, document, services.screen);
    // Last, because filling the document from the settings is not an edit by the user.
    document.Modified = false;
}

bool LegacyMigrationDue(const AppSettings& settings, const QString& windowsFolder)
{
    // -1 means the question is still open. A folder name of blanks alone counts as no folder.
    return settings.MainIniSetup == -1 && !TrimBlanks(windowsFolder).isEmpty();
}

MigrationOutcome MigrateLegacySettings(const QString& windowsFolder, SettingsStore& store, AppSettings& settings,
                                       LabelDocument& document, MessageBoxService& boxes)
{
    // Leaves MainIniSetup as it was, unlike a search that finds no file, which goes on to set it
    // to 0.
    if (TrimBlanks(windowsFolder).isEmpty())
        return MigrationOutcome::Continue;
    // The lambda limits the busy pointer to the search.
    const QString path = [&] {
        BusyCursor busy;
        return LegacyIniPath(windowsFolder);
    }();
    if (!path.isEmpty()) {
        // The pointer is not kept busy while the user is asked.
        switch (boxes.show(MigrationQuestion(), kProductTitle, MessageButtons::YesNoCancel, MessageIcon::Question)) {
        case MessageAnswer::Yes: {
            const LegacyFileRead read = [&] {
                BusyCursor busy;
                return ReadLegacyFile(path, store, settings, document);
            }();
            // A failed read shows the reason and then the general message. It still leaves by the
            // break below, so MainIniSetup becomes 0 as it does after a success.
            if (!read.read)
                ShowFileError(boxes, read.error);
            boxes.show(read.read ? MigratedText() : NotMigratedText(), kProductTitle, MessageButtons::Ok,
                       MessageIcon::Exclamation);
            break;
        }
        case MessageAnswer::No:
            boxes.show(CreatedAnewText(), kProductTitle, MessageButtons::Ok, MessageIcon::Exclamation);
            break;
        case MessageAnswer::Cancel:
        // Ok is not among the buttons offered here; it is handled like Cancel. Both return before
        // MainIniSetup is touched, so the question stays open.
        case MessageAnswer::Ok:
            return MigrationOutcome::EndProgram;
        }
    }
    // Reached after Yes, after No, and when no file was found.
    settings.MainIniSetup = 0;
    return MigrationOutcome::Continue;
}

void WriteShutdownSettings(SettingsStore& store, const AppSettings& settings, const LabelDocument& document)
{
    BusyCursor busy;
    WriteSettings(store, settings, document, SettingsWrite::Shutdown);
}

} // namespace kestro
