// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace kestro::test {

// Disk images made with the system's own FAT tools (dosfstools, mtools) in a folder of the test. Names and labels
// that the tools would turn through a code page are written in ASCII first and their 11-byte fields then replaced by
// the CP932 bytes written here by hand, so the image holds exactly the bytes a Japanese DOS disk holds.
class DiskImages {
public:
    explicit DiskImages(const QString& folder)
        : m_folder(folder)
    {
        m_environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin:/usr/sbin:/sbin"));
        m_environment.insert(QStringLiteral("HOME"), folder);
        m_environment.insert(QStringLiteral("MTOOLSRC"), QStringLiteral("/dev/null"));
        m_environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        m_environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    }

    // Empty when every tool the images need is there; else why not.
    static QString missingTools()
    {
        for (const char* tool : {"mformat", "mcopy", "mmd", "mlabel", "mdir"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                return QStringLiteral("%1 is not installed (Debian package mtools)").arg(QLatin1String(tool));
        if (QStandardPaths::findExecutable(QStringLiteral("mkfs.fat"),
                                           {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                .isEmpty())
            return QStringLiteral("mkfs.fat is not installed (Debian package dosfstools)");
        return {};
    }

    QString path(const QString& name) const { return QDir(m_folder).filePath(name); }

    // Runs one tool to its end; a failure fails the test.
    void run(const QString& program, const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.start(program, arguments);
        ASSERT_TRUE(process.waitForFinished(30000)) << program.toStdString();
        ASSERT_EQ(process.exitCode(), 0) << program.toStdString() << ": "
                                         << process.readAllStandardError().toStdString();
    }

    // A host file of `size` bytes, modified at `when` (UTC, which the tools' TZ turns into the same wall clock).
    QString hostFile(const QString& name, qint64 size, const QDateTime& when) const
    {
        const QString file = path(QStringLiteral("host-") + name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(QByteArray(size, 'x'));
        out.close();
        EXPECT_TRUE(out.open(QIODevice::ReadWrite));
        EXPECT_TRUE(out.setFileTime(when, QFileDevice::FileModificationTime));
        return file;
    }

    // Copies a host file onto the image at `target` ("::/NAME.EXT"), keeping its date.
    void copy(const QString& image, const QString& name, qint64 size, const QDateTime& when,
              const QString& target) const
    {
        run(QStringLiteral("mcopy"),
            {QStringLiteral("-m"), QStringLiteral("-i"), image, hostFile(name, size, when), target});
    }

    // Replaces every occurrence of an 11-byte directory or label field with another of the same length.
    static void patch(const QString& image, const QByteArray& from, const QByteArray& to)
    {
        ASSERT_EQ(from.size(), 11);
        ASSERT_EQ(to.size(), 11);
        QFile file(image);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        ASSERT_TRUE(bytes.contains(from)) << from.toStdString();
        bytes.replace(from, to);
        file.seek(0);
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Writes bytes at an offset of a file.
    static void poke(const QString& image, qint64 offset, const QByteArray& bytes)
    {
        QFile file(image);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(offset));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QDateTime utc(int year, int month, int day, int hour, int minute)
    {
        return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
    }

    // A 1.44 MB disk labelled "資料1998" holding, in this order: 日本語.TXT (3000 bytes, 2024-03-05 10:20),
    // ﾃｽﾄ.DOC (10 bytes, 1998-07-01 09:00), README.TXT (5 bytes, 2001-01-01 00:00) and the folder DATA with
    // INNER.TXT (4 bytes, 2025-06-07 08:09) and 表.CSV (4 bytes, 1999-12-31 23:59), whose second byte is "\".
    QString japaneseFloppy() const
    {
        const QString image = path(QStringLiteral("japanese.img"));
        QFile::remove(image);
        run(QStringLiteral("mformat"),
            {QStringLiteral("-C"), QStringLiteral("-f"), QStringLiteral("1440"), QStringLiteral("-v"),
             QStringLiteral("DISKLBL"), QStringLiteral("-i"), image, QStringLiteral("::")});
        copy(image, QStringLiteral("AAAAAA.TXT"), 3000, utc(2024, 3, 5, 10, 20), QStringLiteral("::/AAAAAA.TXT"));
        copy(image, QStringLiteral("BBBBB.DOC"), 10, utc(1998, 7, 1, 9, 0), QStringLiteral("::/BBBBB.DOC"));
        copy(image, QStringLiteral("README.TXT"), 5, utc(2001, 1, 1, 0, 0), QStringLiteral("::/README.TXT"));
        run(QStringLiteral("mmd"), {QStringLiteral("-i"), image, QStringLiteral("::/DATA")});
        copy(image, QStringLiteral("INNER.TXT"), 4, utc(2025, 6, 7, 8, 9), QStringLiteral("::/DATA/INNER.TXT"));
        copy(image, QStringLiteral("CCCCCCCC.CSV"), 4, utc(1999, 12, 31, 23, 59),
             QStringLiteral("::/DATA/CCCCCCCC.CSV"));
        patch(image, "AAAAAA  TXT", "\x93\xFA\x96\x7B\x8C\xEA  TXT"); // 日本語
        patch(image, "BBBBB   DOC", "\xC3\xBD\xC4     DOC");          // ﾃｽﾄ
        patch(image, "CCCCCCCCCSV", "\x95\x5C      CSV");             // 表
        patch(image, "DISKLBL    ",
              "\x8E\x91\x97\xBF"
              "1998   "); // 資料1998
        return image;
    }

    // A 1.25 MB disk of 1024-byte sectors as the Japanese 2HD format lays it out (77 cylinders, 2 heads, 8 sectors;
    // one sector a cluster, 192 root entries), labelled PC98DISK, with NOTE.TXT (2000 bytes, 1995-04-01 12:00).
    QString japanese2hd() const
    {
        const QString image = path(QStringLiteral("pc98.hdm"));
        QFile::remove(image);
        run(QStringLiteral("/usr/sbin/mkfs.fat"),
            {QStringLiteral("-C"), QStringLiteral("-S"), QStringLiteral("1024"), QStringLiteral("-s"),
             QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-r"),
             QStringLiteral("192"), QStringLiteral("-g"), QStringLiteral("2/8"), QStringLiteral("-M"),
             QStringLiteral("0xFE"), QStringLiteral("-n"), QStringLiteral("PC98DISK"), image, QStringLiteral("1232")});
        copy(image, QStringLiteral("NOTE.TXT"), 2000, utc(1995, 4, 1, 12, 0), QStringLiteral("::/NOTE.TXT"));
        return image;
    }

    // A file of the given bytes.
    QString file(const QString& name, const QByteArray& bytes) const
    {
        const QString file = path(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(out.write(bytes), bytes.size());
        return file;
    }

private:
    QString m_folder;
    QProcessEnvironment m_environment;
};

} // namespace kestro::test
