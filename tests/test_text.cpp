// Text that others read: what a message quotes of the user's input, and the
// strings of the JSON output, whatever bytes they were given.
#include "JsonWriter.h"
#include "PrintableText.h"
#include "TabText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// Copies by pointer and length, so zero bytes inside the array stay in the string; building it
// from constData() alone would stop at the first one.
std::string Bytes(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

class TestText : public QObject {
    Q_OBJECT

private slots:
    void printableText_data();
    void printableText();
    void jsonStrings_data();
    void jsonStrings();
    void jsonNumbers();
    void tabText_data();
    void tabText();
};

void TestText::printableText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("plain") << QByteArray("abc 1.5") << QByteArray("abc 1.5");
    QTest::newRow("accents and symbols kept")
        << QByteArray("Söhne °C m³/h …") << QByteArray("Söhne °C m³/h …");
    QTest::newRow("line breaks and tabs") << QByteArray("a\nb\r\nc\td") << QByteArray("a\\nb\\r\\nc\\td");
    // The explicit length 7 keeps the zero byte and everything after it.
    QTest::newRow("zero byte and escape") << QByteArray("a\0b\x1b[2J", 7) << QByteArray("a\\x00b\\x1B[2J");
    QTest::newRow("delete") << QByteArray("a\x7f") << QByteArray("a\\x7F");
    QTest::newRow("bytes that are not UTF-8") << QByteArray("a\xff\xc3(") << QByteArray("a\\xFF\\xC3(");
    QTest::newRow("cut-off character at the end") << QByteArray("a\xe2\x82") << QByteArray("a\\xE2\\x82");
    // An overlong encoding is treated as two bad bytes, not as a character.
    QTest::newRow("overlong zero") << QByteArray("\xc0\x80") << QByteArray("\\xC0\\x80");
    QTest::newRow("C1 control") << QByteArray("a\xc2\x85z") << QByteArray("a\\u0085z");
    QTest::newRow("line separator") << QByteArray("a\xe2\x80\xa8z") << QByteArray("a\\u2028z");
    QTest::newRow("right-to-left override") << QByteArray("a\xe2\x80\xaez") << QByteArray("a\\u202Ez");
    QTest::newRow("80 characters kept whole") << QByteArray(80, 'x') << QByteArray(80, 'x');
    QTest::newRow("81 cut after 80") << QByteArray(81, 'x') << QByteArray(80, 'x') + "…";
    // Each "é" is two bytes, so 100 of them are 200 bytes; the cut keeps 80 characters, which is
    // 160 bytes, before the ellipsis.
    QTest::newRow("cut counts characters, not bytes")
        << QByteArray("é").repeated(100) << QByteArray("é").repeated(80) + "…";
}

void TestText::printableText() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, shown);
    const std::string printable = PrintableText(Bytes(text));
    QCOMPARE(QByteArray::fromStdString(printable), shown);
    // Whatever went in, what comes out is one line of valid UTF-8.
    QVERIFY(QString::fromUtf8(printable).toUtf8() == QByteArray::fromStdString(printable));
    QVERIFY(printable.find_first_of("\n\r") == std::string::npos);
}

// Each byte that cannot start or continue a valid sequence reads back as its own U+FFFD. A cut-off
// three-byte character therefore yields two, and an encoded surrogate or a code point beyond
// U+10FFFF yields one per byte.
void TestText::jsonStrings_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("read"); // what a JSON reader gets back
    QTest::newRow("plain") << QByteArray("V-101") << QStringLiteral("V-101");
    QTest::newRow("accents") << QByteArray("Ventil-Ö °C") << QStringLiteral("Ventil-Ö °C");
    // The length 10, given to both sides, keeps the zero byte and the bytes after it.
    QTest::newRow("quotes, backslash, controls")
        << QByteArray("\"a\\b\"\n\t\0\x1f", 10) << QString::fromUtf8("\"a\\b\"\n\t\0\x1f", 10);
    QTest::newRow("Latin-1 byte") << QByteArray("Ventil-\xd6") << QStringLiteral("Ventil-\uFFFD");
    QTest::newRow("lone continuation bytes") << QByteArray("\x80\xbf") << QStringLiteral("\uFFFD\uFFFD");
    QTest::newRow("cut-off character") << QByteArray("a\xe2\x82") << QStringLiteral("a\uFFFD\uFFFD");
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QStringLiteral("\uFFFD\uFFFD\uFFFD");
    QTest::newRow("beyond Unicode") << QByteArray("\xf4\x90\x80\x80")
                                    << QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD");
    QTest::newRow("four-byte character kept")
        << QByteArray("\xf0\x9f\x94\xa5") << QStringLiteral("\U0001F525");
}

void TestText::jsonStrings() {
    QFETCH(QByteArray, text);
    QFETCH(QString, read);
    JsonWriter writer;
    // The string goes inside an array so that the output is a whole document
    // QJsonDocument::fromJson can parse.
    writer.BeginArray();
    writer.String(Bytes(text));
    writer.EndArray();
    const QByteArray json = QByteArray::fromStdString(writer.Str());
    // Strict: a reader that refuses malformed UTF-8 must take it too.
    QVERIFY(QString::fromUtf8(json).toUtf8() == json);
    QJsonParseError error{};
    const QJsonArray array = QJsonDocument::fromJson(json, &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(array.at(0).toString(), read);
}

// Negative zero is written as 0 and a subnormal keeps its exponent form. 160.00999999999033 needs
// all 17 of its significant digits to read back as the same double.
void TestText::jsonNumbers() {
    JsonWriter writer;
    writer.BeginArray();
    for (const double value : {-0.0, 0.0, -1.5, 1e-310, 160.00999999999033})
        writer.Number(value);
    writer.EndArray();
    QCOMPARE(QString::fromStdString(writer.Str()),
             QStringLiteral("[0, 0, -1.5, 1e-310, 160.00999999999033]"));
}

// Lets TabTable be used as a QTest data column.
Q_DECLARE_METATYPE(TabTable)

void TestText::tabText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<TabTable>("table");
    QTest::addColumn<QByteArray>("written"); // empty: as read
    QTest::newRow("rows and cells") << QByteArray("a\tb\n1\t2\n") << TabTable{{"a", "b"}, {"1", "2"}}
                                    << QByteArray();
    // CR LF reads like LF; the written form uses LF and ends the last row with a break.
    QTest::newRow("CR LF, no break after the last row")
        << QByteArray("a\tb\r\n1\t2") << TabTable{{"a", "b"}, {"1", "2"}} << QByteArray("a\tb\n1\t2\n");
    // The final "\n" closes a second row made of one empty cell.
    QTest::newRow("empty cells kept")
        << QByteArray("\t\tc\n\n") << TabTable{{"", "", "c"}, {""}} << QByteArray();
    QTest::newRow("quoted tab, break and quote")
        << QByteArray("\"x\ty\"\t\"two\nlines\"\t\"say \"\"hi\"\"\"\n")
        << TabTable{{"x\ty", "two\nlines", "say \"hi\""}} << QByteArray();
    // A quote that does not open the cell is kept as text. Writing puts the cell in quotes and
    // doubles the quote, so it reads back the same.
    QTest::newRow("quote inside a cell is text")
        << QByteArray("5\" pipe\n") << TabTable{{"5\" pipe"}} << QByteArray("\"5\"\" pipe\"\n");
    // An unclosed quote runs to the end of the input and takes the tab with it.
    QTest::newRow("quotes never closed")
        << QByteArray("\"open\tend") << TabTable{{"open\tend"}} << QByteArray("\"open\tend\"\n");
    // Empty input gives no rows and writes nothing.
    QTest::newRow("nothing") << QByteArray() << TabTable{} << QByteArray();
}

// What a spreadsheet puts on the clipboard reads as its cells, and the cells
// written read back as they were.
void TestText::tabText() {
    QFETCH(QByteArray, text);
    QFETCH(TabTable, table);
    QFETCH(QByteArray, written);
    // Reading, writing and reading the output again must all give the same table.
    QCOMPARE(ReadTabText(Bytes(text)), table);
    const std::string out = TabText(table);
    QCOMPARE(QByteArray::fromStdString(out), written.isEmpty() ? text : written);
    QCOMPARE(ReadTabText(out), table);
}

QTEST_GUILESS_MAIN(TestText)
#include "test_text.moc"
