// What src/common reads and writes for the schedules: CSV records in and out,
// and the file names a valve's reports and data sheets get.
#include "CsvRecords.h"
#include "CsvWriter.h"
#include "FileNames.h"

#include <QTest>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

class TestCommon : public QObject {
    Q_OBJECT

private slots:
    void csvRecords();
    void csvRoundTrip();
    void detectSeparator_data();
    void detectSeparator();
    void safeFileNames_data();
    void safeFileNames();
    void uniqueFileNames_data();
    void uniqueFileNames();
    void repeatedTags();
};

// The byte-order mark is dropped, quoted fields keep commas and newlines, and a doubled quote
// becomes one. CRLF ends a record, an empty field is kept, and the last record needs no final line
// break.
void TestCommon::csvRecords() {
    const auto records = CsvRecords(QByteArray("\xEF\xBB\xBF"
                                               "a,\"b,c\",\"say \"\"hi\"\"\"\r\n"
                                               "\"two\nlines\",,x\nlast"));
    QCOMPARE(records.size(), 3);
    QCOMPARE(records[0], (QStringList{"a", "b,c", "say \"hi\""}));
    QCOMPARE(records[1], (QStringList{"two\nlines", "", "x"}));
    QCOMPARE(records[2], (QStringList{"last"}));
}

// Whatever the fields hold, what the writer writes the reader reads back,
// also where a record runs across the reader's buffer.
void TestCommon::csvRoundTrip() {
    // The fixed seed makes every run produce the same records, so a failing record number can be
    // found again.
    std::mt19937 random(42);
    // Plain characters are mixed with the separator, quote, CR, LF, tab, semicolon and two
    // non-ASCII bytes, so many fields need quoting.
    const char alphabet[] = {'a', 'Z', '0', ' ', ',', '"', '\r', '\n', '\t', ';', '\xC3', '\xA9'};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(alphabet)) - 1);
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> width(1, 6);
    std::vector<std::vector<std::string>> written;
    std::string text;
    CsvWriter writer;
    // 6000 records of up to six fields of up to 40 characters make a text long enough for records
    // to straddle the reader's buffer.
    for (int r = 0; r < 6000; ++r) {
        std::vector<std::string> record(static_cast<std::size_t>(width(random)));
        for (std::string& field : record) {
            for (int n = length(random); n > 0; --n)
                field += alphabet[pick(random)];
        }
        if (record.size() == 1 && record[0].empty())
            record[0].push_back('x'); // an empty line is no record
        // Clear starts each record afresh, and EndRecord returns the record's text for appending.
        writer.Clear();
        for (const std::string& field : record)
            writer.Field(field);
        text += writer.EndRecord();
        written.push_back(std::move(record));
    }
    // The reader takes a C stream, so the text goes through a temporary file that is rewound
    // before reading.
    std::FILE* file = tmpfile();
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    CsvReader reader(file);
    std::vector<std::string> fields;
    std::size_t read = 0;
    while (reader.Next(fields)) {
        // Checked before indexing written, so an extra record fails the test instead of reading
        // past the vector.
        QVERIFY(read < written.size());
        QVERIFY(!reader.Malformed());
        QVERIFY2(fields == written[read], qPrintable(QStringLiteral("record %1").arg(read)));
        ++read;
    }
    std::fclose(file);
    // Equal counts show that no record was lost or merged.
    QCOMPARE(read, written.size());
}

void TestCommon::detectSeparator_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QStringList>("second"); // the second record
    // In the commas, semicolons and one-column rows the data line holds the other character, and
    // the expected separator follows the header line.
    QTest::newRow("commas") << QByteArray("tag,flow\nA,1;5\n") << ',' << QStringList{"A", "1;5"};
    QTest::newRow("semicolons") << QByteArray("tag;flow\nA;1,5\n") << ';' << QStringList{"A", "1,5"};
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFtag;flow\r\nA;\"x;y\"\r\n") << ';'
                                     << QStringList{"A", "x;y"};
    QTest::newRow("quoted semicolons do not count")
        << QByteArray("\"a;b;c\",tag\n1,2\n") << ',' << QStringList{"1", "2"};
    QTest::newRow("one column") << QByteArray("tag\nA;B\n") << ',' << QStringList{"A;B"};
    // Empty input gives a comma and no records.
    QTest::newRow("empty") << QByteArray() << ',' << QStringList();
}

void TestCommon::detectSeparator() {
    QFETCH(QByteArray, csv);
    QFETCH(char, separator);
    QFETCH(QStringList, second);
    char detected = 0;
    const QList<QStringList> records = CsvRecords(csv, &detected);
    QCOMPARE(detected, separator);
    // value(1) returns an empty list when there is no second record, which the empty row expects.
    QCOMPARE(records.value(1), second);
}

void TestCommon::safeFileNames_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "TCV-101.a"
                           << "TCV-101.a";
    QTest::newRow("separators") << "a/b\\c"
                                << "a_b_c";
    // .. falls back to valve, as does an empty tag, while a leading dot is dropped.
    QTest::newRow("parent") << ".."
                            << "valve";
    QTest::newRow("hidden") << ".profile"
                            << "profile";
    QTest::newRow("empty") << ""
                           << "valve";
    QTest::newRow("blanks") << "V 1"
                            << "V_1";
    // Ö is two bytes in UTF-8, and each byte becomes an underscore.
    QTest::newRow("non-ASCII") << "Ventil-Ö"
                               << "Ventil-__";
}

void TestCommon::safeFileNames() {
    QFETCH(QString, tag);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(SafeFileName(tag.toStdString())), name);
}

void TestCommon::uniqueFileNames_data() {
    QTest::addColumn<QStringList>("reserved");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QStringList>("names");
    // A name's first use stays bare; later uses get -2, -3 and so on.
    QTest::newRow("repeats numbered")
        << QStringList() << QStringList{"A", "A", "A"} << QStringList{"A", "A-2", "A-3"};
    QTest::newRow("empty tags") << QStringList() << QStringList{"", "", ""}
                                << QStringList{"valve", "valve-2", "valve-3"};
    // An earlier tag A-2 pushes A's later repeats on to -3 and -4.
    QTest::newRow("a tag that reads like a repeat")
        << QStringList() << QStringList{"A", "A-2", "A", "A"} << QStringList{"A", "A-2", "A-3", "A-4"};
    // A tag A-2 arriving after a repeat has taken that name gets a suffix of its own, A-2-2.
    QTest::newRow("a repeat's name taken later")
        << QStringList() << QStringList{"A", "A", "A-2"} << QStringList{"A", "A-2", "A-2-2"};
    // Tags are compared after SafeFileName, so V/1, V_1 and V 1 all collide on V_1.
    QTest::newRow("tags alike once made safe")
        << QStringList() << QStringList{"V/1", "V_1", "V 1"} << QStringList{"V_1", "V_1-2", "V_1-3"};
    // Reserved names are skipped: with A and A-2 held, A's first use becomes A-3.
    QTest::newRow("reserved names passed over")
        << QStringList{"A", "A-2"} << QStringList{"A", "B"} << QStringList{"A-3", "B"};
}

void TestCommon::uniqueFileNames() {
    QFETCH(QStringList, reserved);
    QFETCH(QStringList, tags);
    QFETCH(QStringList, names);
    UniqueFileNames unique;
    for (const QString& name : reserved)
        unique.Reserve(name.toStdString());
    QStringList taken;
    for (const QString& tag : tags)
        taken << QString::fromStdString(unique.Take(tag.toStdString()));
    QCOMPARE(taken, names);
}

// A schedule of empty tags, all "valve", numbers them on and on; that it
// costs no more row by row is for bench_filenames to watch.
void TestCommon::repeatedTags() {
    UniqueFileNames unique;
    std::string last;
    for (int i = 0; i < 30000; ++i)
        last = unique.Take({});
    // The nth empty tag is named valve-n, the first being plain valve.
    QCOMPARE(last, std::string("valve-30000"));
}

QTEST_GUILESS_MAIN(TestCommon)
#include "test_common.moc"
