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

    // ---- The containers of emulators, written here from their published layouts ----

    struct Geometry {
        int cylinders;
        int heads;
        int sectors;
        int sectorBytes;
    };
    static constexpr Geometry k2hd125{77, 2, 8, 1024};
    static constexpr Geometry k2hd144{80, 2, 18, 512};

    static void putLittle(QByteArray& bytes, qsizetype at, quint32 value, int width)
    {
        for (int i = 0; i < width; ++i)
            bytes[at + i] = char(value >> (8 * i) & 0xFF);
    }

    static QByteArray sectorOf(const QByteArray& raw, const Geometry& g, int cylinder, int head, int record)
    {
        const qsizetype index = (qsizetype(cylinder) * g.heads + head) * g.sectors + (record - 1);
        return raw.mid(index * g.sectorBytes, g.sectorBytes);
    }

    static int sizeCode(int sectorBytes)
    {
        return sectorBytes == 128 ? 0 : sectorBytes == 256 ? 1 : sectorBytes == 512 ? 2 : 3;
    }

    // A D88 disk: the 688-byte header (name, write protection, media, size, 164 track offsets), then each track's
    // sectors with their 16-byte headers; `shuffled` writes each track's sectors last first. `status` marks the
    // sector at that index of the raw image with that status byte.
    static QByteArray d88(const QByteArray& raw, const Geometry& g, const QByteArray& name, bool shuffled = false,
                          bool protect = false, qsizetype badIndex = -1, quint8 status = 0)
    {
        QByteArray out(0x2B0, '\0');
        out.replace(0, name.size(), name);
        out[0x1A] = protect ? '\x10' : '\0';
        out[0x1B] = '\x20';
        for (int cylinder = 0; cylinder < g.cylinders; ++cylinder)
            for (int head = 0; head < g.heads; ++head) {
                putLittle(out, 0x20 + (cylinder * g.heads + head) * 4, quint32(out.size()), 4);
                for (int n = 0; n < g.sectors; ++n) {
                    const int record = shuffled ? g.sectors - n : n + 1;
                    QByteArray header(16, '\0');
                    header[0] = char(cylinder);
                    header[1] = char(head);
                    header[2] = char(record);
                    header[3] = char(sizeCode(g.sectorBytes));
                    putLittle(header, 4, quint32(g.sectors), 2);
                    const qsizetype index = (qsizetype(cylinder) * g.heads + head) * g.sectors + (record - 1);
                    header[8] = index == badIndex ? char(status) : '\0';
                    putLittle(header, 14, quint32(g.sectorBytes), 2);
                    out += header + sectorOf(raw, g, cylinder, head, record);
                }
            }
        putLittle(out, 0x1C, quint32(out.size()), 4);
        return out;
    }

    // An FDI file: eight little-endian fields in a 4096-byte header, the raw sectors after it.
    static QByteArray fdi(const QByteArray& raw, const Geometry& g)
    {
        QByteArray out(4096, '\0');
        putLittle(out, 4, g.sectorBytes == 1024 ? 0x90 : 0x30, 4);
        putLittle(out, 8, 4096, 4);
        putLittle(out, 12, quint32(raw.size()), 4);
        putLittle(out, 16, quint32(g.sectorBytes), 4);
        putLittle(out, 20, quint32(g.sectors), 4);
        putLittle(out, 24, quint32(g.heads), 4);
        putLittle(out, 28, quint32(g.cylinders), 4);
        return out + raw;
    }

    static QByteArray nfdCommon(const char* signature, qsizetype headerBytes, const Geometry& g)
    {
        QByteArray out(headerBytes, '\0');
        out.replace(0, 15, QByteArray(signature, 15));
        const QByteArray comment = "\x83\x65\x83\x58\x83\x67"; // テスト
        out.replace(0x10, comment.size(), comment);
        putLittle(out, 0x110, quint32(headerBytes), 4);
        out[0x115] = char(g.heads);
        return out;
    }

    // NFD r0: signature, comment, header size, protection and heads, then 163 × 26 sector ids of 16 bytes (0xFF
    // where a track has no more sectors); the data in the order of the ids. `badIndex` gets a status byte.
    static QByteArray nfdR0(const QByteArray& raw, const Geometry& g, qsizetype badIndex = -1)
    {
        QByteArray out = nfdCommon("T98FDDIMAGE.R0\0", 0x120 + 163 * 26 * 16, g);
        QByteArray data;
        for (int track = 0; track < 163; ++track)
            for (int n = 0; n < 26; ++n) {
                const qsizetype at = 0x120 + (track * 26 + n) * 16;
                if (track >= g.cylinders * g.heads || n >= g.sectors) {
                    out[at] = '\xFF';
                    continue;
                }
                out[at] = char(track / g.heads);
                out[at + 1] = char(track % g.heads);
                out[at + 2] = char(n + 1);
                out[at + 3] = char(sizeCode(g.sectorBytes));
                out[at + 6] = qsizetype(track) * g.sectors + n == badIndex ? '\xA0' : '\0';
                data += sectorOf(raw, g, track / g.heads, track % g.heads, n + 1);
            }
        return out + data;
    }

    // NFD r1: signature, comment, header size, protection and heads, 164 track offsets in a 0x3C0-byte header;
    // each track a 16-byte head (sectors, special entries), its sector ids, then their data.
    static QByteArray nfdR1(const QByteArray& raw, const Geometry& g)
    {
        QByteArray out = nfdCommon("T98FDDIMAGE.R1\0", 0x3C0, g);
        for (int track = 0; track < g.cylinders * g.heads; ++track) {
            putLittle(out, 0x120 + track * 4, quint32(out.size()), 4);
            QByteArray head(16, '\0');
            putLittle(head, 0, quint32(g.sectors), 2);
            QByteArray ids;
            QByteArray data;
            for (int n = 0; n < g.sectors; ++n) {
                QByteArray id(16, '\0');
                id[0] = char(track / g.heads);
                id[1] = char(track % g.heads);
                id[2] = char(n + 1);
                id[3] = char(sizeCode(g.sectorBytes));
                ids += id;
                data += sectorOf(raw, g, track / g.heads, track % g.heads, n + 1);
            }
            out += head + ids + data;
        }
        return out;
    }

    // DIM: the media byte (0 for 1.25 MB, 9 for 1.44 MB), a byte a track for the tracks present, "DIFC HEADER" at
    // 0xAB, the tracks from 0x100.
    static QByteArray dim(const QByteArray& raw, const Geometry& g)
    {
        QByteArray out(0x100, '\0');
        out[0] = g.sectorBytes == 1024 ? '\0' : '\x09';
        for (int track = 0; track < g.cylinders * g.heads; ++track)
            out[1 + track] = '\x01';
        out.replace(0xAB, 13, "DIFC HEADER  ");
        return out + raw;
    }

    // DIP: a 256-byte header before the 1.25 MB of sectors.
    static QByteArray dip(const QByteArray& raw)
    {
        QByteArray out(0x100, '\0');
        out[0] = '\x01';
        out[1] = '\x08';
        return out + raw;
    }

    // A hard disk image: a partition table with one FAT16 partition of the volume at `start` (in 512-byte
    // sectors), and, where given, a second one.
    static QByteArray mbr(const QByteArray& volume, quint32 start, const QByteArray& second = {})
    {
        QByteArray out(qsizetype(start) * 512, '\0');
        const auto entry = [&](int number, quint32 first, qsizetype bytes) {
            const qsizetype at = 446 + number * 16;
            out[at + 4] = '\x06';
            putLittle(out, at + 8, first, 4);
            putLittle(out, at + 12, quint32(bytes / 512), 4);
        };
        entry(0, start, volume.size());
        if (!second.isEmpty())
            entry(1, start + quint32(volume.size() / 512), second.size());
        out[510] = '\x55';
        out[511] = '\xAA';
        return out + volume + second;
    }

    static QByteArray bytesOf(const QString& file)
    {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
        return in.readAll();
    }

private:
    QString m_folder;
    QProcessEnvironment m_environment;
};

} // namespace kestro::test
